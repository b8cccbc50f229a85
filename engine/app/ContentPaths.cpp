/*
 * Chooses the content and generated folders, with later choices overriding earlier ones:
 * compiled-in defaults, then an installed share folder if it exists, then the option, which
 * replaces only the content folder.
 */
#include "engine/app/ContentPaths.h"

#include <filesystem>
#include <system_error>

#ifndef FT_CONTENT_DIR
#define FT_CONTENT_DIR "content"
#endif
#ifndef FT_GENERATED_DIR
#define FT_GENERATED_DIR "generated"
#endif

namespace eng {

namespace fs = std::filesystem;

ContentPaths FindContent(const std::string& contentOption, const std::string& programPath) {
  ContentPaths paths{FT_CONTENT_DIR, FT_GENERATED_DIR};
  std::error_code ec;
  if (!programPath.empty()) {
    // Two steps up from /usr/bin/firetruck is /usr, giving /usr/share/firetruck.
    fs::path share = fs::path(programPath).parent_path().parent_path() / "share" / "firetruck";
    if (fs::is_directory(share / "content", ec)) paths = {(share / "content").string(), (share / "generated").string()};
  }
  if (!contentOption.empty()) paths.content = contentOption;
  return paths;
}

std::string RunningProgramPath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

}  // namespace eng
