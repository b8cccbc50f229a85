#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "tests/core/Probe.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

using eng::Object;

class Scenes : public EngineTest {};

TEST_F(Scenes, LoadsObjectsFieldsReferencesAndTemplates) {
  ASSERT_TRUE(engine().scenes().LoadSceneNow("basic")) << engine().scenes().lastError();
  Object* truck = world().Find("Truck");
  ASSERT_NE(truck, nullptr);
  auto* p = truck->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->label, "truck");
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->target.get(), world().Find("Truck/Body/Wheel"));
  EXPECT_EQ(p->other.get(), world().Find("Road")->GetComponent<Probe>());
  // Template instance with an override and a reference into the template.
  Object* car = world().Find("Car");
  ASSERT_NE(car, nullptr);
  auto* cp = car->GetComponent<Probe>();
  EXPECT_EQ(cp->label, "overridden");
  EXPECT_EQ(cp->target.get(), car->Find("Cab"));
  EXPECT_EQ(car->transform().position(), (eng::Vec3{5, 1, 0}));
  EXPECT_EQ(engine().scenes().activeScene(), "basic");
}

TEST_F(Scenes, PersistentObjectsSurviveALoadAndOthersAreDestroyed) {
  ASSERT_TRUE(engine().scenes().LoadSceneNow("basic"));
  Object* keep = Object::Create("Keep");
  keep->DontDestroyOnLoad();
  eng::Ref<Object> truck(world().Find("Truck"));
  int loads = 0;
  engine().scenes().OnSceneLoaded([&](const std::string& n) { loads += n == "empty"; });
  ASSERT_TRUE(engine().scenes().LoadScene("empty"));
  EXPECT_TRUE(truck) << "a load takes effect at the end of the frame";
  Frames(1);
  EXPECT_FALSE(truck);
  EXPECT_EQ(world().Find("Keep"), keep);
  EXPECT_EQ(loads, 1);
}

TEST_F(Scenes, AsyncLoadIsHeldBackUntilAllowed) {
  ASSERT_TRUE(engine().scenes().LoadSceneNow("empty"));
  auto op = engine().scenes().LoadSceneAsync("basic");
  op->allowSceneActivation = false;
  Frames(10);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(world().Find("Truck"), nullptr);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(world().Find("Truck"), nullptr);
}

struct BrokenCase {
  const char* scene;
  const char* expected;  // part of the message
};

class BrokenScenes : public Scenes, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScenes, FailWithAClearMessageAndKeepTheRunningScene) {
  ASSERT_TRUE(engine().scenes().LoadSceneNow("basic"));
  eng::Ref<Object> truck(world().Find("Truck"));
  Calls().clear();
  EXPECT_FALSE(engine().scenes().LoadSceneNow(GetParam().scene));
  EXPECT_TRUE(log_->Contains(GetParam().expected)) << engine().scenes().lastError();
  EXPECT_TRUE(truck) << "the running scene stays";
  EXPECT_EQ(engine().scenes().activeScene(), "basic");
  for (auto& c : Calls()) EXPECT_EQ(c.find("Awake"), std::string::npos) << "nothing of the broken scene woke: " << c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScenes,
    ::testing::Values(
        BrokenCase{"broken_json", "broken_json.scene.json: not valid JSON"},
        BrokenCase{"broken_unknown_component",
                   "object \"Thing\", component \"NoSuchThing\": unknown component type"},
        BrokenCase{"broken_unknown_field", "object \"Thing/Inner\", component \"Probe\", field \"colour\": unknown field"},
        BrokenCase{"broken_wrong_type", "component \"Probe\", field \"count\": expected a whole number, got \"three\""},
        BrokenCase{"broken_dangling", "field \"target\": reference \"Nowhere/At/All\" names no object"},
        BrokenCase{"missing_scene", "no scene \"missing_scene\""}));

TEST_F(Scenes, GlobalOverridesApplyToEveryInstance) {
  eng::FieldOverride o;
  ASSERT_TRUE(eng::ParseOverrideKey("Car.label", o));
  o.value = "from-command-line";
  eng::AddGlobalOverride("Prefabs/Car", o);
  Object* car = eng::Instantiate("Prefabs/Car");
  eng::ClearGlobalOverrides();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetComponent<Probe>()->label, "from-command-line");
}

}  // namespace
}  // namespace ft::test

namespace ft::test {
namespace {

class PlacedAtWake : public Scenes {};

TEST_F(PlacedAtWake, AnInstanceIsInPlaceBeforeItsComponentsWake) {
  auto t = engine().resources().Load<eng::Template>("Prefabs/Car");
  ASSERT_NE(t, nullptr);
  eng::Object* parent = eng::Object::Create("Parent");
  parent->transform().setPosition({10, 0, 0});
  eng::Object* car = eng::Instantiate(*t, eng::Vec3{3, 4, 0}, parent);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->transform().position(), (eng::Vec3{3, 4, 0}));
  EXPECT_EQ(car->transform().localPosition(), (eng::Vec3{-7, 4, 0}));
  EXPECT_EQ(car->GetComponent<Probe>()->awakePosition, (eng::Vec3{3, 4, 0}));
}

}  // namespace
}  // namespace ft::test

namespace ft::test {
namespace {

class MangledScenes : public Scenes {};

// Scene text from a bundle is outside data: any damage is an error, never a crash.
TEST_F(MangledScenes, DamagedSceneTextIsRefusedOrLoadedButNeverCrashes) {
  std::string text;
  ASSERT_TRUE(eng::ReadTextFile(std::string(FT_TEST_DATA_DIR) + "/core/scenes/basic.scene.json", text));
  std::mt19937 rng(1234);
  const char alphabet[] = "{}[]\":,0123456789.-eE truefalsnl\\/ref#";
  int refused = 0;
  for (int round = 0; round < 400; ++round) {
    std::string mangled = text;
    int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      size_t at = rng() % mangled.size();
      switch (rng() % 3) {
        case 0: mangled[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
        case 1: mangled.erase(at, 1 + rng() % 8); break;
        default: mangled.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
      }
    }
    engine().scenes().AddSceneSource("mangled", mangled, "mangled.bundle");
    if (!engine().scenes().LoadSceneNow("mangled")) {
      ++refused;
      EXPECT_FALSE(engine().scenes().lastError().empty());
    }
  }
  EXPECT_GT(refused, 100) << "most damage is caught";
}

}  // namespace
}  // namespace ft::test
