// Content names component types; a type left out of its module's Register...Types() would
// load nowhere. Every registered definition in the engine and game sources must be known
// after the program's registration, or be declared left out of this build by its option.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace {

std::vector<std::string> DefinedTypes(const std::filesystem::path& root) {
  std::vector<std::string> names;
  const std::regex macro(R"(^FT_REGISTER_COMPONENT\((\w+)\))");
  for (const char* dir : {"engine", "src"})
    for (auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
      if (entry.path().extension() != ".cpp") continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, macro)) names.push_back(m[1]);
      }
    }
  return names;
}

TEST(Registration, EveryComponentOfTheEngineAndGameIsKnownByName) {
  auto root = std::filesystem::path(FT_TEST_DATA_DIR).parent_path().parent_path();
  auto names = DefinedTypes(root);
  ASSERT_GT(names.size(), 100u) << "the sources were not found under " << root;
  std::vector<std::string> missing;
  for (auto& n : names)
    if (!eng::TypeRegistry::Find(n) && !eng::TypeRegistry::LeftOut(n)) missing.push_back(n);
  std::ostringstream list;
  for (auto& n : missing) list << n << " ";
  EXPECT_TRUE(missing.empty()) << "not registered: " << list.str();
}

}  // namespace
