// Every level played by the bot with each of the six trucks, from the start line over the
// mechanisms to the burning building, all six floors put out, until the next level (after
// the snow land, the title) has loaded.
// A run that makes no headway on the road for 60 s, or takes too long, fails with the
// truck, the level, where the truck was and what the bot was doing.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "src/autoplay/AutoPlayer.h"
#include "engine/core/Template.h"
#include "src/core/App.h"
#include "src/core/MgrLevel.h"
#include "src/driving/CarParrentBody.h"
#include "src/firefighting/NextHomeDestoryFire.h"
#include "src/screens/SpriteChange.h"
#include "src/services/MgrData.h"
#include "tests/driving/DrivingFixture.h"

namespace ft::test {
namespace {

struct Level {
  const char* scene;
  SceneNumber number;
  const char* next;
};
const Level kLevels[] = {{"ex01apartment", SceneNumber::Scene1, "ex02hospital"},
                         {"ex02hospital", SceneNumber::Scene2, "ex03hotel"},
                         {"ex03hotel", SceneNumber::Scene3, "ex04warehouse"},
                         {"ex04warehouse", SceneNumber::Scene4, "ex05countytown"},
                         {"ex05countytown", SceneNumber::Scene5, "ex06snowland"},
                         {"ex06snowland", SceneNumber::Scene6, "title"}};

class LevelPlay : public DrivingTest, public ::testing::WithParamInterface<std::tuple<Level, TruckColor>> {
 protected:
  std::string Where() {
    std::ostringstream s;
    s << TruckColorName(std::get<1>(GetParam())) << " truck in " << std::get<0>(GetParam()).scene;
    if (CarMove::_instacne) {
      s << " at (" << cab().position().x << ", " << cab().position().y << "), speed " << cab().velocity().x
        << ", drive state " << int(car().carmovestate) << (car().enabled() ? "" : " (held)");
    }
    if (auto* stage = engine().world().FindObjectOfType<NextHomeDestoryFire>()) s << ", floor " << int(stage->NowFloor);
    s << "; the bot was " << (bot_ ? bot_->doing() : std::string("absent"));
    return s.str();
  }
  AutoPlayer* bot_ = nullptr;
};

TEST_P(LevelPlay, PlaysToTheNextLevel) {
  const auto [level, color] = GetParam();
  ASSERT_NE(App::GetData(), nullptr);
  App::GetData()->SelectCarType = color;
  App::GetData()->SelecrScene = level.number;
  bot_ = &engine().StartService<AutoPlayer>();
  ASSERT_TRUE(engine().scenes().LoadSceneNow(level.scene)) << engine().scenes().lastError();
  const std::string arrived = std::string("scene.loaded ") + level.next;

  float best = -1e9f, bestAt = 0;
  bool onRoad = true;
  for (float t = 0; TraceCount(arrived) == 0; t += 1.f / 60) {
    Frames(1);
    ASSERT_LT(t, 900) << "too slow: " << Where();
    if (!onRoad || !CarMove::_instacne) continue;
    onRoad = TraceCount("object.created SpwanWater") == 0 && bot_->doing().find("spray") == std::string::npos;
    const float x = cab().position().x;
    if (x > best + 0.5f) best = x, bestAt = t;
    ASSERT_LT(t - bestAt, 60) << "stuck on the road: " << Where();
  }
  EXPECT_EQ(TraceCount("audio.play level-complete_01"), 1) << Where();
  RecordProperty("play_seconds", std::to_string(eng::Time::time()));
}

// A level's victory leads to the next level, which spawns that level's own truck (its arms are
// tuned to that building), not the truck of the level the child first chose.
TEST_F(DrivingTest, AVictoryChoosesTheNextLevelSoItSpawnsItsOwnTruck) {
  struct Case {
    const char* scene;
    SceneNumber number;
    const char* next;
    SceneNumber chosenAfter;
    const char* truckAfter;  // null: no level, no truck
  };
  const Case cases[] = {{"ex02hospital", SceneNumber::Scene2, "ex03hotel", SceneNumber::Scene3, "RedFireCar03"},
                        {"ex06snowland", SceneNumber::Scene6, "title", SceneNumber::Scene6, nullptr}};
  ASSERT_NE(App::GetData(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    App::GetData()->SelectCarType = TruckColor::RedCar;
    App::GetData()->SelecrScene = c.number;
    ASSERT_TRUE(engine().scenes().LoadSceneNow(c.scene)) << engine().scenes().lastError();
    Frames(2);
    auto* stage = engine().world().FindObjectOfType<NextHomeDestoryFire>();
    ASSERT_NE(stage, nullptr);
    TraceLines().clear();
    stage->_OpenSucceessfulView = true;
    const std::string arrived = std::string("scene.loaded ") + c.next;
    for (float t = 0; TraceCount(arrived) == 0; t += 1.f / 60) {
      Frames(1);
      ASSERT_LT(t, 60) << c.next << " never loaded";
    }
    Frames(2);
    EXPECT_EQ(App::GetData()->SelecrScene, c.chosenAfter);
    if (c.truckAfter) {
      EXPECT_EQ(TraceCount(std::string("object.created ") + c.truckAfter), 1) << "the next level's own truck";
      EXPECT_EQ(TraceCount("object.created RedFireCar02"), 0);
    }
  }
}

// The build's list names every scene the game can reach, the first one starting it: each listed
// scene loads, and each level's victory and each scene choice lead to a listed scene.
TEST_F(DrivingTest, TheBuildListsEverySceneTheGameReaches) {
  std::ifstream file(std::string(FT_CONTENT_DIR) + "/build.json");
  const auto listed = nlohmann::json::parse(file).at("scenes").get<std::vector<std::string>>();
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.front(), "splash");
  auto isListed = [&](const std::string& scene) {
    return std::find(listed.begin(), listed.end(), scene) != listed.end();
  };
  for (const std::string& scene : listed) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(engine().scenes().LoadSceneNow(scene)) << engine().scenes().lastError();
    Frames(1);
    if (auto* stage = engine().world().FindObjectOfType<NextHomeDestoryFire>())
      EXPECT_TRUE(isListed(stage->LevelName)) << "the victory leads to \"" << stage->LevelName << "\"";
  }
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(isListed(SpriteChange::LevelFor(SceneNumber(n)).scene)) << n;
}

std::string Floor() {
  auto* stage = eng::Engine::Get().world().FindObjectOfType<NextHomeDestoryFire>();
  return stage ? ", floor " + std::to_string(int(stage->NowFloor)) : "";
}

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Six levels in a row, twice, each level leading to the next as in the game: the second pass
// ends with the memory the first one left (scene objects, audio sources, textures and bodies
// all go with their scene). The bot plays each level for up to 300 s; a level it has not won
// by then is ended through the stage's victory switch, so the soak always covers every level,
// and fails naming it: levels played one after another must be won as the single ones above.
TEST_F(DrivingTest, SixLevelsTwiceEndWithTheMemoryOfTheFirstPass) {
  ASSERT_NE(App::GetData(), nullptr);
  App::GetData()->SelectCarType = TruckColor::RedCar;
  engine().StartService<AutoPlayer>();
  long afterPass[2] = {0, 0};
  int wonByBot = 0;
  std::string notWon;
  for (int pass = 0; pass < 2; ++pass) {
    App::GetData()->SelecrScene = kLevels[0].number;
    ASSERT_TRUE(engine().scenes().LoadSceneNow(kLevels[0].scene)) << engine().scenes().lastError();
    for (const Level& level : kLevels) {
      const std::string arrived = std::string("scene.loaded ") + level.next;
      const int before = TraceCount(arrived);
      bool ended = false;
      for (float t = 0; TraceCount(arrived) == before; t += 1.f / 60) {
        Frames(1);
        if (t > 300 && !ended) {
          auto* stage = engine().world().FindObjectOfType<NextHomeDestoryFire>();
          ASSERT_NE(stage, nullptr) << level.scene;
          stage->_OpenSucceessfulView = ended = true;
        }
        ASSERT_LT(t, 400) << level.scene << " did not lead to the next level on pass " << pass + 1;
      }
      if (!ended)
        ++wonByBot;
      else
        notWon += std::string(notWon.empty() ? "" : ", ") + level.scene + " on pass " + std::to_string(pass + 1);
    }
    Frames(10);
    afterPass[pass] = ResidentKb();
  }
  RecordProperty("levels_won_by_the_bot", std::to_string(wonByBot) + " of 12");
  RecordProperty("levels_ended_by_the_switch", notWon);
  RecordProperty("resident_kb_after_pass_1", std::to_string(afterPass[0]));
  RecordProperty("resident_kb_after_pass_2", std::to_string(afterPass[1]));
  EXPECT_EQ(notWon, "") << "ended by the victory switch";
  EXPECT_LE(afterPass[1], afterPass[0] * 1.05)
      << afterPass[0] << " kB after the first pass, " << afterPass[1] << " kB after the second";
}

// The game's content without its level scene files: a level can only come from its bundle.
class BundledLevels : public DrivingTest {
 protected:
  eng::EngineConfig Config() override {
    eng::EngineConfig c = DrivingTest::Config();
    scenes_ = MakeTempDir("levels_scenes");
    std::filesystem::copy_file(c.scenesDir + "/Loading.scene.json", scenes_ + "/Loading.scene.json");
    c.scenesDir = scenes_;
    return c;
  }
  void TearDown() override {
    eng::ClearGlobalOverrides();
    DrivingTest::TearDown();
    std::filesystem::remove_all(scenes_);
  }
  std::string scenes_;
};

// Each level from its scene bundle, entered the way the game enters it: the county town and
// the snow land through the preloading (cached) transition, the others through the loading
// scene; each comes up with its stage and the truck of the choice.
TEST_F(BundledLevels, EveryLevelLoadsFromItsBundle) {
  eng::FieldOverride bundles;
  bundles.field = "_AssetType";
  bundles.value = "Bundle";
  eng::AddGlobalOverride("App", bundles);
  ASSERT_NE(App::GetData(), nullptr);
  App::GetData()->SelectCarType = TruckColor::GreenCar;
  ASSERT_TRUE(engine().scenes().LoadSceneNow("Loading"));
  for (const Level& level : kLevels) {
    const bool preloading = level.number == SceneNumber::Scene5 || level.number == SceneNumber::Scene6;
    const auto kind = preloading ? TransitionKind::LoadingCacheStreamFadeAsync : TransitionKind::LoadingStreamFadeAsync;
    App::GetData()->SelecrScene = level.number;
    ASSERT_TRUE(App::GetLevel()->LoadLevel(level.scene, 0, 0, kind)) << level.scene;
    const std::string loaded = std::string("scene.loaded ") + level.scene;
    for (int i = 0; i < 600 && (TraceCount(loaded) == 0 || App::GetLevel()->transitionBusy); ++i) Frames(1);
    ASSERT_EQ(TraceCount(loaded), 1) << level.scene;
    auto* stage = engine().world().FindObjectOfType<NextHomeDestoryFire>();
    ASSERT_NE(stage, nullptr) << level.scene;
    EXPECT_NE(stage->truck(), nullptr) << level.scene;
    EXPECT_EQ(stage->LevelName, level.next) << level.scene;
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevelsAllTrucks, LevelPlay,
                         ::testing::Combine(::testing::ValuesIn(kLevels),
                                            ::testing::Values(TruckColor::BlueCar, TruckColor::RedCar,
                                                              TruckColor::OrangeCar, TruckColor::YellowCar,
                                                              TruckColor::PinkCar, TruckColor::GreenCar)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).scene) + "_" +
                                  TruckColorName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace ft::test
