#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/MetaballRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UISystem.h"
#include "tests/render/RenderFixture.h"

namespace ft::test {
namespace {

// The render demo scene of the game's content, drawn off-screen. Set FT_DEMO_SHOT=file.png to keep the picture.
class DemoSceneTest : public RenderTest {
 protected:
  eng::EngineConfig Config() override {
    eng::EngineConfig c;
    c.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources"};
    c.scenesDir = std::string(FT_CONTENT_DIR) + "/scenes";
    return c;
  }
};

TEST_F(DemoSceneTest, DrawsSkyFireWaterAndTextAtNormalAndWideAspects) {
  struct Size {
    int w, h;
  };
  for (Size sz : {Size{1024, 768}, Size{1600, 740}}) {
    SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
    Open(sz.w, sz.h);
    ASSERT_TRUE(engine().scenes().LoadSceneNow("demo_render")) << engine().scenes().lastError();
    RunSeconds(1.5f);  // long enough for the stream and the flames to fill in
    const char* keep = std::getenv("FT_DEMO_SHOT");
    std::string name = "demo_" + std::to_string(sz.w) + "x" + std::to_string(sz.h) + ".png";
    ASSERT_TRUE(rs().SaveScreenshot(keep ? std::string(keep) + "_" + name : dataDir_ + "/" + name));

    EXPECT_FALSE(log_->Contains("unknown sorting layer"));
    EXPECT_FALSE(log_->Contains("sprite file"));
    auto* water = world().FindObjectOfType<eng::MetaballRenderer>();
    ASSERT_NE(water, nullptr);
    EXPECT_GT(water->dropletsDrawn(), 40);
    int burning = 0;
    for (auto* ps : world().FindObjectsOfType<eng::ParticleSystem>()) burning += ps->particleCount() > 0;
    EXPECT_GE(burning, 3);
    EXPECT_GE(engine().Service<eng::UISystem>().widgetsDrawn(), 1);
    // The top corners are sky: bright and blue, on any aspect.
    for (int x : {20, sz.w - 20}) {
      eng::Color sky = Pixel(x, 10);
      EXPECT_GT(sky.b, 0.6f) << Describe(sky);
      EXPECT_GT(sky.b, sky.r) << Describe(sky);
    }
  }
}

}  // namespace
}  // namespace ft::test
