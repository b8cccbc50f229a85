// The stress scene (the busiest moment of a level: 1,000 droplets, 30 fires, a water
// surface, the building) loads cleanly and runs headless, drawing everything.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MetaballRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WaterParticle.h"
#include "src/mechanisms/Water.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

class StressSceneTest : public EngineTest {
 protected:
  eng::EngineConfig Config() override {
    eng::EngineConfig c;
    c.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources", std::string(FT_GENERATED_DIR) + "/resources"};
    c.scenesDir = std::string(FT_CONTENT_DIR) + "/scenes";
    return c;
  }
};

TEST_F(StressSceneTest, ThousandDropletsThirtyFiresAndAWaterSurfaceRunHeadless) {
  ASSERT_TRUE(engine().Service<eng::RenderSystem>().OpenHeadless(1024, 768));
  ASSERT_TRUE(engine().scenes().LoadSceneNow("stress_water")) << engine().scenes().lastError();
  RunSeconds(2);  // the pools fill within a droplet's lifetime
  for (const std::string& line : log_->lines) EXPECT_EQ(line.find("rror"), std::string::npos) << line;

  EXPECT_EQ(eng::WaterParticle::All().size(), 1000u);
  auto* water = world().FindObjectOfType<eng::MetaballRenderer>();
  ASSERT_NE(water, nullptr);
  EXPECT_GT(water->dropletsDrawn(), 800);  // the rest have fallen below the screen
  int burning = 0;
  for (auto* ps : world().FindObjectsOfType<eng::ParticleSystem>())
    burning += ps->gameObject()->name() == "Flames" && ps->particleCount() > 0;
  EXPECT_EQ(burning, 30);
  auto* surface = world().FindObjectOfType<Water>();
  ASSERT_NE(surface, nullptr);
  EXPECT_GT(surface->nodes(), 10);
}

}  // namespace
}  // namespace ft::test
