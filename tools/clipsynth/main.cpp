// clipsynth: writes every clip of the game below a resource folder.
//   clipsynth --out DIR [--only NAME] [--stamp FILE] [--list]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/clipsynth/Synth.h"

namespace fs = std::filesystem;
using namespace clipsynth;

namespace {

// Bad arguments exit with 2, while failures during the work exit with 1.
int Usage(const char* why) {
  std::cerr << "clipsynth: " << why << "\nusage: clipsynth --out DIR [--only NAME] [--stamp FILE] [--list]\n";
  return 2;
}

/// Leaves an identical file alone so its time stamp (and what depends on it) stays put.
bool WriteIfChanged(const fs::path& path, const std::vector<unsigned char>& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (old == bytes) return true;
  }
  // Windows can refuse to replace a file that is still open for reading.
  in.close();
  std::error_code ec;
  // The error code is not checked here; if the folder is missing, the write below fails and
  // reports it.
  fs::create_directories(path.parent_path(), ec);
  // The bytes go to a neighbouring file first, so an interrupted write leaves the old clip intact
  // under its real name.
  fs::path tmp = path;
  tmp += ".tmp";
  std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
  // This also catches a failed open, because writing to a stream in a failed state fails too.
  if (!out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()))) {
    error = "cannot write " + tmp.string();
    return false;
  }
  out.close();
  fs::rename(tmp, path, ec);
  if (ec) {
    error = "cannot rename " + tmp.string() + " to " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, only, stamp;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the option and advances i, so the loop doesn't read the value as an
    // option. Returns false if nothing follows.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--out") {
      if (!value(outDir)) return Usage("--out needs a folder");
    } else if (a == "--only") {
      if (!value(only)) return Usage("--only needs a clip name");
    } else if (a == "--stamp") {
      if (!value(stamp)) return Usage("--stamp needs a file");
    } else if (a == "--list") {
      list = true;
    } else {
      return Usage(("unknown option " + a).c_str());
    }
  }
  // Handled before the --out check, so listing needs no folder.
  if (list) {
    for (const ClipEntry& c : AllClips())
      std::cout << c.RelativePath() << "\t" << c.seconds << " s" << (c.loop ? "\tloop" : "") << "\n";
    return 0;
  }
  if (outDir.empty()) return Usage("--out is required");

  int written = 0;
  for (const ClipEntry& c : AllClips()) {
    if (!only.empty() && only != c.name) continue;
    std::string error;
    if (!WriteIfChanged(fs::path(outDir) / c.RelativePath(), ClipFile(c), error)) {
      std::cerr << "clipsynth: " << c.name << ": " << error << "\n";
      return 1;
    }
    // Counts unchanged files too, so zero means that no clip matched.
    ++written;
  }
  if (!only.empty() && written == 0) {
    std::cerr << "clipsynth: no clip named \"" << only << "\"\n";
    return 1;
  }
  // Reached only when no clip failed; an earlier error returns and leaves the previous stamp as it
  // was.
  if (!stamp.empty()) {
    std::ofstream s(stamp, std::ios::trunc);
    s << written << " clips\n";
  }
  return 0;
}
