// Every mechanism template a level designer drops into a scene loads, with its art.
#include <filesystem>

#include "engine/render/SpriteRenderer.h"
#include "tests/mechanisms/MechanismFixture.h"

namespace ft::test {
namespace {

using TemplateTest = MechanismTest;

// Walks the content folder instead of a fixed list, so a newly added template is covered without
// touching the test.
TEST_F(TemplateTest, EveryMechanismTemplateLoadsWithItsArt) {
  Load();
  const std::string folder = std::string(FT_CONTENT_DIR) + "/resources/Prefabs/Mechanisms";
  int templates = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string file = entry.path().filename().string();
    const std::string suffix = ".prefab.json";
    // The length is compared first because the subtraction is unsigned and would wrap for names
    // shorter than the suffix; a bare suffix, which leaves no name, is passed over too.
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    std::string name = file.substr(0, file.size() - suffix.size());
    SCOPED_TRACE(name);
    eng::Object* o = Place(name, {-20, 20});
    ASSERT_NE(o, nullptr);
    for (auto* sprite : o->GetComponentsInChildren<eng::SpriteRenderer>(true))
      EXPECT_NE(sprite->sprite, nullptr) << sprite->gameObject()->name();
    ++templates;
    // Gone before the next template is placed at the same spot.
    eng::Object::DestroyImmediate(o);
  }
  // An empty folder would otherwise pass without having checked anything.
  EXPECT_GT(templates, 0);
}

}  // namespace
}  // namespace ft::test
