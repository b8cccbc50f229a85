// The road built from its surface line: the edge the truck drives on, a strip and an earth
// block per stretch (none for a cliff face), and a clear error for a line too short.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

class LevelRoadTest : public EngineTest {
 protected:
  eng::EngineConfig Config() override {
    eng::EngineConfig c;
    c.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources"};
    c.scenesDir = std::string(FT_TEST_DATA_DIR) + "/levels/scenes";
    return c;
  }
};

TEST_F(LevelRoadTest, BuildsEdgeStripsAndEarthButNoStripOnACliff) {
  ASSERT_TRUE(engine().scenes().LoadSceneNow("road")) << engine().scenes().lastError();
  eng::Object* road = world().Find("Road");
  ASSERT_NE(road, nullptr);
  auto* edge = road->GetComponent<eng::EdgeCollider2D>();
  ASSERT_NE(edge, nullptr);
  ASSERT_EQ(edge->points().size(), 5u);
  EXPECT_FLOAT_EQ(edge->points()[3].y, 5);
  for (const char* piece : {"Surface 0", "Earth 0", "Surface 1", "Earth 1", "Surface 3", "Earth 3", "Deep Earth"})
    EXPECT_NE(road->FindChild(piece), nullptr) << piece;
  EXPECT_EQ(road->FindChild("Surface 2"), nullptr) << "the cliff from (10, 1) to (10, 5) is a wall";
  // The flat stretch is tiled along its length; the slope is one tile turned and stretched.
  auto* flat = road->FindChild("Surface 0")->GetComponent<eng::SpriteRenderer>();
  EXPECT_EQ(flat->drawMode, eng::SpriteDrawMode::Tiled);
  EXPECT_NEAR(flat->size.x, 8, 0.1);
  eng::Transform& slope = road->FindChild("Surface 1")->transform();
  EXPECT_NEAR(slope.localEulerAngles().z, 26.565, 0.01);
  EXPECT_NEAR(slope.localScale().x, std::sqrt(5.f) / 4, 0.02);
  // The earth hangs `depth` deep under its stretch.
  EXPECT_NEAR(road->FindChild("Earth 3")->transform().localPosition().y, 5 - 3, 0.01);
}

TEST_F(LevelRoadTest, ALineOfOnePointIsReportedAndBuildsNothing) {
  ASSERT_TRUE(engine().scenes().LoadSceneNow("road")) << engine().scenes().lastError();
  eng::Object* stub = world().Find("Stub");
  ASSERT_NE(stub, nullptr);
  EXPECT_TRUE(log_->Contains("LevelRoad \"Stub\": points needs at least two points, got 1"));
  EXPECT_EQ(stub->GetComponent<eng::EdgeCollider2D>(), nullptr);
  EXPECT_TRUE(stub->children().empty());
}

}  // namespace
}  // namespace ft::test
