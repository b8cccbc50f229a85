/*
 * Loads scenes and templates from the test data and checks the world they produce, mostly through
 * the fields of Probe components. A load or an Instantiate builds the objects, the probes' fields
 * show which values and overrides were applied, and Calls() shows what woke. Overrides, the trace
 * hook and the load label outlast a single load, so the tests that set them also clear them. The
 * last test feeds the loader damaged text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Trace.h"
#include "tests/core/Probe.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

using eng::Object;

class Scenes : public ProbeTest {};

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
  // A reference written inside the template must lead to this instance's own Cab.
  EXPECT_EQ(cp->target.get(), car->Find("Cab"));
  EXPECT_EQ(car->transform().position(), (eng::Vec3{5, 1, 0}));
  EXPECT_EQ(engine().scenes().activeScene(), "basic");
}

TEST_F(Scenes, PersistentObjectsSurviveALoadAndOthersAreDestroyed) {
  ASSERT_TRUE(engine().scenes().LoadSceneNow("basic"));
  Object* keep = Object::Create("Keep");
  keep->DontDestroyOnLoad();
  // A Ref turns false when its object is destroyed, where a plain pointer would dangle. `keep` can
  // be a plain pointer because it survives the load.
  eng::Ref<Object> truck(world().Find("Truck"));
  int loads = 0;
  // Adds 1 for "empty" and 0 for another scene, so loads == 1 also rules out a second notice.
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
  // Held back before the first frame runs, as otherwise the load could activate straight away.
  op->allowSceneActivation = false;
  Frames(10);
  EXPECT_FALSE(op->isDone());
  // A load that is ready but held back stays at 0.9; the rest belongs to activation.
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

// GoogleTest finds PrintTo through the argument's namespace and then shows the scene name instead
// of raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.scene; }

class BrokenScenes : public Scenes, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScenes, FailWithAClearMessageAndKeepTheRunningScene) {
  ASSERT_TRUE(engine().scenes().LoadSceneNow("basic"));
  eng::Ref<Object> truck(world().Find("Truck"));
  // Loading "basic" has logged its own Awake calls. Clearing them here means that an Awake found
  // below comes from the broken scene.
  Calls().clear();
  EXPECT_FALSE(engine().scenes().LoadSceneNow(GetParam().scene));
  EXPECT_TRUE(log_->Contains(GetParam().expected)) << engine().scenes().lastError();
  EXPECT_TRUE(truck) << "the running scene stays";
  EXPECT_EQ(engine().scenes().activeScene(), "basic");
  for (auto& c : Calls()) EXPECT_EQ(c.find("Awake"), std::string::npos) << "nothing of the broken scene woke: " << c;
}

// The expected texts name the place of the fault as well as its kind, down to the object path,
// component and field where there is one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScenes,
    ::testing::Values(
        BrokenCase{"broken_json", "broken_json.scene.json: not valid JSON"},
        BrokenCase{"broken_unknown_component", "object \"Thing\", component \"NoSuchThing\": unknown component type"},
        BrokenCase{"broken_unknown_field",
                   "object \"Thing/Inner\", component \"Probe\", field \"colour\": unknown field"},
        BrokenCase{"broken_wrong_type", "component \"Probe\", field \"count\": expected a whole number, got \"three\""},
        BrokenCase{"broken_dangling", "field \"target\": reference \"Nowhere/At/All\" names no object"},
        BrokenCase{"missing_scene", "no scene \"missing_scene\""}));

TEST_F(Scenes, GlobalOverridesApplyToEveryInstance) {
  eng::FieldOverride o;
  ASSERT_TRUE(eng::ParseOverrideKey("Car.label", o));
  o.value = "from-command-line";
  eng::AddGlobalOverride("Prefabs/Car", o);
  Object* car = eng::Instantiate("Prefabs/Car");
  // Cleared right after the one instance is built, because a global override would reach every
  // later instance of the template.
  eng::ClearGlobalOverrides();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetComponent<Probe>()->label, "from-command-line");
}

struct CommandLineSet {
  const char* key;
  const char* value;
  const char* garageLabel;  // what the instance ends up with
  const char* doorLabel;
  bool applied;           // false: still listed as never applied
  const char* stderrHas;  // a broken one is reported at once instead
};

void PrintTo(const CommandLineSet& c, std::ostream* os) { *os << c.key; }

class CommandLineSets : public Scenes, public ::testing::WithParamInterface<CommandLineSet> {};

TEST_P(CommandLineSets, ReachTheRootOrAChildAndReportWhatMissed) {
  const auto& c = GetParam();
  std::string error;
  ASSERT_TRUE(eng::AddCommandLineOverride(c.key, c.value, error)) << error;
  ::testing::internal::CaptureStderr();
  Object* garage = eng::Instantiate("Prefabs/Garage");
  std::string err = ::testing::internal::GetCapturedStderr();
  // Has to be read before the overrides are cleared.
  auto unapplied = eng::UnappliedOverrides();
  eng::ClearGlobalOverrides();
  ASSERT_NE(garage, nullptr) << "a broken --set must not cost the template";
  EXPECT_EQ(garage->GetComponent<Probe>()->label, c.garageLabel);
  EXPECT_EQ(garage->Find("Bay/Door")->GetComponent<Probe>()->label, c.doorLabel);
  // An override counts as dealt with when it was applied or reported on stderr. The Elsewhere key
  // is neither, so it stays listed; the Window key missed its child but was reported, so the list
  // is empty.
  EXPECT_EQ(unapplied.empty(), c.applied || *c.stderrHas) << c.key;
  if (*c.stderrHas)
    EXPECT_NE(err.find(c.stderrHas), std::string::npos) << err;
  else
    EXPECT_EQ(err, "");
}

// The first two keys reach the root, without and with the component named, and the third reaches a
// child by its path. The others miss: another template, a child that does not exist, and a value
// of the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Keys, CommandLineSets,
    ::testing::Values(CommandLineSet{"Prefabs/Garage.label", "root", "root", "door", true, ""},
                      CommandLineSet{"Prefabs/Garage:Probe.label", "root", "root", "door", true, ""},
                      CommandLineSet{"Prefabs/Garage/Bay/Door:Probe.label", "inner", "garage", "inner", true, ""},
                      CommandLineSet{"Prefabs/Elsewhere/Bay:Probe.label", "x", "garage", "door", false, ""},
                      CommandLineSet{"Prefabs/Garage/Bay/Window:Probe.label", "x", "garage", "door", false,
                                     "--set Prefabs/Garage/Bay/Window:Probe.label"},
                      CommandLineSet{"Prefabs/Garage:Probe.count", "\"many\"", "garage", "door", false,
                                     "expected a whole number"}));

TEST_F(Scenes, CommandLineSetsWinOverTheSceneFilesOwnOverridesOfTheTemplatesItPlaces) {
  // Two instances of one template: Placed carries overrides of its own for root and door, while
  // Inner, nested under Holder, has none.
  engine().scenes().AddSceneSource("placed", {R"({"objects": [
      {"template": "Prefabs/Garage", "name": "Placed",
       "overrides": {":Probe.label": "from-scene", "Bay/Door:Probe.label": "scene-door"}},
      {"name": "Holder", "children": [{"template": "Prefabs/Garage", "name": "Inner"}]}]})",
                                              "placed.scene.json"});
  struct Case {
    const char* key;
    const char* placedLabel;
    const char* placedDoor;
    const char* innerLabel;
  } cases[] = {
      {"Prefabs/Garage.label", "cmd", "scene-door", "cmd"},
      {"Prefabs/Garage/Bay/Door:Probe.label", "from-scene", "cmd", "garage"},
  };
  // The first key sets both roots to "cmd", beating "from-scene", and leaves Placed's door at
  // "scene-door". The second sets the door alone, so the roots keep "from-scene" and "garage".
  for (auto& c : cases) {
    SCOPED_TRACE(c.key);
    std::string error;
    ASSERT_TRUE(eng::AddCommandLineOverride(c.key, "cmd", error)) << error;
    // Loading again in each round builds new instances, so only the current key shows in them.
    ASSERT_TRUE(engine().scenes().LoadSceneNow("placed")) << engine().scenes().lastError();
    auto unapplied = eng::UnappliedOverrides();
    eng::ClearGlobalOverrides();
    Object* placed = engine().world().Find("/Placed");
    Object* inner = engine().world().Find("/Holder/Inner");
    ASSERT_TRUE(placed && inner);
    EXPECT_EQ(placed->GetComponent<Probe>()->label, c.placedLabel);
    EXPECT_EQ(placed->Find("Bay/Door")->GetComponent<Probe>()->label, c.placedDoor);
    EXPECT_EQ(inner->GetComponent<Probe>()->label, c.innerLabel);
    EXPECT_TRUE(unapplied.empty());
  }
}

// The hook is set as a plain function's address, which can capture nothing, so the lines go to a
// global. Each is copied because a string_view does not own its text.
std::vector<std::string> g_traced;
void Record(std::string_view line) { g_traced.emplace_back(line); }

TEST_F(Scenes, TraceNamesHowASceneWasLoadedAndKeepsOneEventOnOneLine) {
  g_traced.clear();
  eng::Trace::SetHook(&Record);
  ASSERT_TRUE(engine().scenes().LoadSceneNow("empty"));
  engine().scenes().setLoadLabel("FadeAsync");
  ASSERT_TRUE(engine().scenes().LoadSceneNow("empty"));
  // The detail holds a newline, a backslash and a byte of value 1. Left raw, the newline would
  // start what reads as a second event, "0.000 quit"; the trace must write all three as escapes.
  eng::Trace::Event("object.created", "Evil\n0.000 quit\\x\x01");
  eng::Trace::SetHook(nullptr);
  engine().scenes().setLoadLabel("");
  ASSERT_EQ(g_traced.size(), 3u);
  // substr(6) drops the six characters in front of the event name, so the comparison does not
  // depend on them.
  EXPECT_EQ(g_traced[0].substr(6), "scene.loaded empty");
  EXPECT_EQ(g_traced[1].substr(6), "scene.loaded empty FadeAsync");
  EXPECT_EQ(g_traced[2].substr(6), "object.created Evil\\n0.000 quit\\\\x\\x01");
}

TEST(CommandLineSetKeys, MalformedKeysAreRefused) {
  // Among these, "Prefabs/Garage" names no field, ":Probe.label" no template, "A//B:Probe.x" has
  // an empty path part and "A:.x" an empty component name. The error has to quote the key it
  // refuses.
  for (const char* key : {"Prefabs/Garage", "Garage:label", ":Probe.label", "/Garage.label", "A//B:Probe.x", "A:.x"}) {
    std::string error;
    EXPECT_FALSE(eng::AddCommandLineOverride(key, 1, error)) << key;
    EXPECT_NE(error.find(key), std::string::npos) << error;
  }
  eng::ClearGlobalOverrides();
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
  // The position is in world space: under a parent at x = 10, a world x of 3 gives a local x of 3
  // - 10 = -7.
  eng::Object* car = eng::Instantiate(*t, eng::Vec3{3, 4, 0}, parent);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->transform().position(), (eng::Vec3{3, 4, 0}));
  EXPECT_EQ(car->transform().localPosition(), (eng::Vec3{-7, 4, 0}));
  // The probe stores its position inside Awake, so placing the object after waking it would show
  // up here.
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
  // The standard fixes the output of mt19937, and plain % avoids the library distributions, whose
  // results vary between implementations. The same damage therefore comes up everywhere.
  std::mt19937 rng(1234);
  const char alphabet[] = "{}[]\":,0123456789.-eE truefalsnl\\/ref#";
  int refused = 0;
  for (int round = 0; round < 400; ++round) {
    std::string mangled = text;
    int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      // The position is drawn from the current length, because earlier edits may have changed it.
      size_t at = rng() % mangled.size();
      switch (rng() % 3) {
        // sizeof counts the closing null character, so 1 is taken off to keep it out of the draw.
        case 0: mangled[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
        // Removes 1 to 8 characters; erase stops at the end of the string when fewer are left.
        case 1: mangled.erase(at, 1 + rng() % 8); break;
        default: mangled.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
      }
    }
    engine().scenes().AddSceneSource("mangled", {.text = mangled, .file = "mangled.bundle"});
    if (!engine().scenes().LoadSceneNow("mangled")) {
      ++refused;
      // A refusal must come with a reason.
      EXPECT_FALSE(engine().scenes().lastError().empty());
    }
  }
  // Some edits leave a valid scene, such as one digit swapped for another, so the test asks for
  // more than 100 refusals in 400 rounds and not for all of them.
  EXPECT_GT(refused, 100) << "most damage is caught";
}

}  // namespace
}  // namespace ft::test
