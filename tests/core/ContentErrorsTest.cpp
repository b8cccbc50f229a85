// Broken scene and template files of every kind the readers met in the field: each gives an
// error naming the file and the place, short enough to read, and never takes the process down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ContentJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "tests/core/Probe.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

namespace fs = std::filesystem;

// Joins n copies of part and gives an empty text for n of zero or less. A separator has to be in
// part itself: "123456789, " repeated ends in a comma, which is why the cases below close such a
// list with a final 0.
std::string Repeat(const std::string& part, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += part;
  return out;
}

/// Scenes and templates written for one test into a folder of its own.
class ContentErrors : public ProbeTest {
 protected:
  // Makes the folders before their paths go into the config. root_ gets its value here, and Write,
  // Template and TearDown build on it, so they need Config to have run first.
  eng::EngineConfig Config() override {
    root_ = MakeTempDir("ft-content");
    fs::create_directories(root_ + "/scenes");
    fs::create_directories(root_ + "/resources");
    eng::EngineConfig c;
    c.resourceRoots = {root_ + "/resources"};
    c.scenesDir = root_ + "/scenes";
    return c;
  }
  void TearDown() override {
    // The hook is shared, and a test may leave a lambda in it that refers to a local of its body.
    // That local is gone by now, so the hook is emptied before the base teardown can wake
    // anything.
    AnyProbeAwakes() = nullptr;
    EngineTest::TearDown();
    // The folder goes last, so its files are still there for whatever the base teardown does.
    fs::remove_all(root_);
  }
  // Creates the parent folders first, because an ofstream does not make them. An existing file is
  // overwritten, which lets the table tests reuse one file name for each row. The stream is a
  // temporary that closes at the end of its statement, so the text is written out before a
  // following load reads it.
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories(fs::path(root_ + "/" + relative).parent_path());
    std::ofstream(root_ + "/" + relative) << text;
  }
  // The bare name is also what a scene's "template" member and eng::Instantiate take: "Loop" is
  // stored as resources/Loop.prefab.json.
  void Template(const std::string& name, const std::string& text) { Write("resources/" + name + ".prefab.json", text); }
  /// The scene with one object that is an instance of `templateName`.
  std::string InstanceScene(const std::string& templateName) {
    // The name is pasted in unescaped, so it must not hold quotes or backslashes.
    return R"({"objects": [{"name": "Here", "template": ")" + templateName + R"("}]})";
  }
  std::string root_;
};

// Each row replaces the same scene file, loads it and searches the last error for the file name
// and the expected piece. The rows go from wrong JSON types and values out of range to input so
// deep or long that a reader without limits would exhaust its stack or repeat it all in the
// message.
TEST_F(ContentErrors, EveryBrokenSceneNamesWhatIsWrongAndWhere) {
  struct Case {
    std::string text;
    // A piece of the message and not the whole, so a row can leave out what it does not pin down,
    // as the -1e300 row does with the range.
    std::string expected;
  };
  // 1e39 fits a double but not a float, whose maximum is about 3.4e38, and 3000000000 is past the
  // int maximum of 2147483647. Both are valid JSON, so the refusal has to come from reading the
  // field. In the row with 20000 nested children each child adds two levels, an object and its
  // list, on top of the outer two: 127 children reach level 256 and the next one passes it.
  const Case cases[] = {
      {R"({"objects": [{"name": 5}]})", "\"name\" must be a text, got 5"},
      {R"({"objects": [{"name": "A", "template": 5}]})", "object \"A\": \"template\" must be a resource path, got 5"},
      {R"({"objects": [{"name": "A", "layer": 99}]})", "expected a layer 0..31, got 99"},
      {R"({"objects": [{"name": "A", "rotation": 1e39}]})",
       "object \"A\", field \"rotation\": expected a finite number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1e39}]}]})",
       "component \"Probe\", field \"speed\": expected a finite number, got 1e+39"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 3000000000}]}]})",
       "field \"count\": expected a whole number from -2147483648 to 2147483647, got 3000000000"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": -1e300}]}]})",
       "field \"count\": expected a whole number from"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "add": "yes"}]}]})",
       "component \"Probe\", field \"add\": expected true or false"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Probe", "speed": 2}]}]})",
       "component \"Probe\": a second \"Probe\" on this object needs \"add\": true"},
      {R"({"objects": [{"name": "A", "components": [{"type": 7}]}]})",
       "a component needs a \"type\" (a text), got {\"type\": 7}"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "numbers": [1, "two"]}]}]})",
       "field \"numbers[1]\": expected a whole number, got \"two\""},
      {R"({"objects": [)" + Repeat("[", 300) + Repeat("]", 300) + "]}", "nest deeper than 256 levels"},
      {R"({"objects": [)" + Repeat(R"({"name": "n", "children": [)", 20000) + Repeat("]}", 20000) + "]}",
       "nest deeper than 256 levels"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": [)" + Repeat("123456789, ", 200000) +
           "0]}]}]}",
       "expected a whole number, got a list"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "where": [)" + Repeat("123456789, ", 200000) +
           "0]}]}]}",
       "field \"where\": expected [x, y, z], got [123456789, 123456789"},
  };
  for (auto& c : cases) {
    Write("scenes/broken.scene.json", c.text);
    // The expected piece is printed instead of the scene text, which runs to about 2.2 million
    // characters in the two long list rows (200000 times 11).
    EXPECT_FALSE(engine().scenes().LoadSceneNow("broken")) << c.expected;
    const std::string& error = engine().scenes().lastError();
    EXPECT_NE(error.find("broken.scene.json"), std::string::npos) << error;
    // The search covers the whole error; substr shortens just what the test prints.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error.substr(0, 400);
    EXPECT_LT(error.size(), 600u) << "the offending value is cut, not repeated: " << error.substr(0, 400);
  }
}

// An entry without "add" addresses the Probe already on the object, while "add": true makes
// another one. The template thus yields two probes with speeds 2 and 3, and the scene's entry,
// having no "add", lands on the first.
TEST_F(ContentErrors, ASecondComponentOfOneTypeComesWithAddAndATemplatesOwnIsConfiguredAgain) {
  Template("Two", R"({"name": "Two", "components": [{"type": "Probe", "speed": 2},
                                                    {"type": "Probe", "add": true, "speed": 3}]})");
  Write("scenes/two.scene.json",
        R"({"objects": [{"name": "T", "template": "Two", "components": [{"type": "Probe", "label": "again"}]}]})");
  ASSERT_TRUE(engine().scenes().LoadSceneNow("two")) << engine().scenes().lastError();
  auto probes = world().Find("T")->GetComponents<Probe>();
  // An ASSERT, because the indexes below would read past the end if fewer probes came back.
  ASSERT_EQ(probes.size(), 2u);
  // The scene's entry sets the label alone, so the speed from the template has to survive being
  // configured again.
  EXPECT_FLOAT_EQ(probes[0]->speed, 2);
  EXPECT_FLOAT_EQ(probes[1]->speed, 3);
  EXPECT_EQ(probes[0]->label, "again") << "an instance's entry configures the template's first one";
}

TEST_F(ContentErrors, NumberFieldsOutsideTheirRangeAreRefusedWithTheRangeAndUnit) {
  struct Case {
    std::string component;  // the component's JSON
    std::string expected;   // empty: loads
  };
  // The two rows that load sit on the limits: a mass of exactly 0.0001, a drag of 0 and a volume
  // of 1 are accepted, so the bounds belong to the range.
  const Case cases[] = {
      {R"({"type": "Rigidbody2D", "mass": -1})",
       "component \"Rigidbody2D\", field \"mass\": expected at least 0.0001 kg, got -1"},
      {R"({"type": "Rigidbody2D", "mass": 0.0001, "drag": 0})", ""},
      {R"({"type": "Rigidbody2D", "angularDrag": -0.5})", "field \"angularDrag\": expected at least 0 1/s, got -0.5"},
      {R"({"type": "BoxCollider2D", "sharedMaterial": {"friction": -1}})",
       "field \"sharedMaterial.friction\": expected at least 0, got -1"},
      {R"({"type": "HingeJoint2D", "motor": {"motorSpeed": -90, "maxMotorTorque": -5}})",
       "field \"motor.maxMotorTorque\": expected at least 0 N·m, got -5"},
      {R"({"type": "SpringJoint2D", "frequency": -2})", "field \"frequency\": expected at least 0 Hz, got -2"},
      {R"({"type": "AudioSource", "volume": 1.5})", "field \"volume\": expected from 0 to 1, got 1.5"},
      {R"({"type": "AudioSource", "volume": 1, "pitch": 0})", ""},
      {R"({"type": "ParticleSystem", "rateOverTime": -3})", "field \"rateOverTime\": expected at least 0 1/s, got -3"},
      {R"({"type": "ParticleSystem", "bursts": [{"time": 0}, {"time": -1}]})",
       "field \"bursts[1].time\": expected at least 0 s, got -1"},
      {R"({"type": "Camera", "orthographicSize": 0})",
       "field \"orthographicSize\": expected at least 0.0001 units, got 0"},
  };
  for (auto& c : cases) {
    Write("scenes/ranged.scene.json", R"({"objects": [{"name": "A", "components": [)" + c.component + "]}]}");
    bool loaded = engine().scenes().LoadSceneNow("ranged");
    const std::string& error = engine().scenes().lastError();
    if (c.expected.empty()) {
      EXPECT_TRUE(loaded) << c.component << ": " << error;
      continue;
    }
    EXPECT_FALSE(loaded) << c.component;
    // File and object are checked here for each refused row, so the table need not repeat them.
    EXPECT_NE(error.find("ranged.scene.json: object \"A\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// Covers a template that holds itself, a cycle through two files with a plain child in between,
// and a long chain without a cycle. Each is tried from a scene and directly from code.
TEST_F(ContentErrors, TemplatesThatContainThemselvesOrNestTooDeepAreRefusedWithTheirChain) {
  Template("Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
  Template("A", R"({"name": "A", "children": [{"name": "Hold", "children": [{"template": "B"}]}]})");
  Template("B", R"({"name": "B", "children": [{"template": "A"}]})");
  // Deep0 to Deep19 each hold the next one, and Deep20 ends the chain. Starting at Deep0 would
  // nest 21 templates, past the limit of 16; starting at Deep19 nests just two.
  for (int i = 0; i < 20; ++i)
    Template("Deep" + std::to_string(i),
             R"({"name": "D", "children": [{"template": "Deep)" + std::to_string(i + 1) + R"("}]})");
  Template("Deep20", R"({"name": "End"})");
  struct Case {
    std::string templateName;
    std::string expected;
  } cases[] = {
      {"Loop", "a template that contains itself: \"Loop\" -> \"Loop\""},
      {"A", "a template that contains itself: \"A\" -> \"B\" -> \"A\""},
      {"Deep0", "templates nest more than 16 deep: \"Deep0\" -> \"Deep1\" -> "},
  };
  for (auto& c : cases) {
    Write("scenes/nested.scene.json", InstanceScene(c.templateName));
    EXPECT_FALSE(engine().scenes().LoadSceneNow("nested"));
    EXPECT_NE(engine().scenes().lastError().find(c.expected), std::string::npos) << engine().scenes().lastError();
    // Without a scene load to fail, the null result is what tells the caller.
    EXPECT_EQ(eng::Instantiate(c.templateName), nullptr);
    EXPECT_TRUE(log_->Contains(c.expected));
  }
  // The same template twice side by side is no cycle.
  Template("Pair", R"({"name": "Pair", "children": [{"template": "Deep19"}, {"template": "Deep19"}]})");
  // Pair reaches Deep19 twice, but no path down from Pair meets a name twice. The cycle check must
  // therefore follow the current path and not remember each template it has seen.
  EXPECT_NE(eng::Instantiate("Pair"), nullptr) << engine().scenes().lastError();
}

// A file without "format" loads just as format 1 does. A higher number gets a message of its own,
// while 0, a text and a fraction share another. Each row is tried both as a scene and as a
// template.
TEST_F(ContentErrors, SceneAndTemplateFilesOfAnotherFormatVersionAreRefusedWithTheVersionExpected) {
  struct Case {
    // Carries its own trailing comma, since another member follows it; an empty one still leaves
    // valid JSON.
    std::string format;    // the "format" member, or empty for a file without one
    std::string expected;  // empty: the file loads
  } cases[] = {
      {"", ""},
      {R"("format": 1,)", ""},
      {R"("format": 2,)", "written in format 2, this game reads format 1 (the file is from a newer version)"},
      {R"("format": 0,)", "expected the format version 1, got 0"},
      {R"("format": "1",)", "expected the format version 1, got \"1\""},
      {R"("format": 1.5,)", "expected the format version 1, got 1.5"},
  };
  // Has no "format" itself, so a refusal can only concern the file that holds it.
  Template("Plain", R"({"name": "Plain", "components": [{"type": "Probe"}]})");
  for (auto& c : cases) {
    // Adds the row's format to each failure reported in this pass of the loop.
    SCOPED_TRACE(c.format);
    Write("scenes/versioned.scene.json", "{" + c.format + R"( "objects": [{"name": "A", "template": "Plain"}]})");
    bool sceneLoads = engine().scenes().LoadSceneNow("versioned");
    EXPECT_EQ(sceneLoads, c.expected.empty()) << engine().scenes().lastError();
    if (!c.expected.empty()) {
      EXPECT_NE(engine().scenes().lastError().find("versioned.scene.json, field \"format\": " + c.expected),
                std::string::npos)
          << engine().scenes().lastError();
    }

    Template("Versioned", "{" + c.format + R"( "name": "Versioned", "children": [{"template": "Plain"}]})");
    // The template is rewritten under the same name in each pass. Forgetting it after the write
    // and before Instantiate makes the new text count instead of what an earlier pass loaded.
    engine().resources().Forget("Versioned");
    eng::Object* made = eng::Instantiate("Versioned");
    EXPECT_EQ(made != nullptr, c.expected.empty());
    if (made) EXPECT_NE(made->Find("Plain"), nullptr);
    // The log is searched as a whole, so the rows rely on their expected texts being different
    // from each other.
    if (!c.expected.empty()) EXPECT_TRUE(log_->Contains("Versioned.prefab.json, field \"format\": " + c.expected));
  }
}

// The Awake of the scene's first object instantiates a broken template while the scene is still
// loading. The load must finish with its own objects complete, and the inner failure must stay
// with the Instantiate call.
TEST_F(ContentErrors, AFailedTemplateDuringASceneLoadIsDroppedAloneWithItsError) {
  Template("Broken", R"({"name": "Broken", "components": [{"type": "Probe", "count": "many"}]})");
  Write("scenes/three.scene.json",
        R"({"objects": [{"name": "First", "components": [{"type": "Probe", "label": "spawner"}]},
      {"name": "Second"}, {"name": "Third", "children": [{"name": "Inner"}]}]})");
  // A marker that is never dereferenced. If the hook did not run, made would keep this value and
  // the null check below would fail, so a null proves that Instantiate was called.
  eng::Object* made = reinterpret_cast<eng::Object*>(1);
  // The label is compared during Awake, so this relies on a scene load filling the fields before
  // Awake runs. AddComponent from code is different: there Awake comes before the caller can set
  // anything.
  AnyProbeAwakes() = [&made](Probe& p) {
    if (p.label == "spawner") made = eng::Instantiate("Broken");
  };
  ASSERT_TRUE(engine().scenes().LoadSceneNow("three")) << engine().scenes().lastError();
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(log_->Contains("component \"Probe\", field \"count\": expected a whole number, got \"many\""));
  for (const char* name : {"First", "Second", "Third", "Third/Inner"}) EXPECT_NE(world().Find(name), nullptr) << name;
  EXPECT_EQ(world().Find("Broken"), nullptr);
  // Lets work that is put off to the end of a frame finish before the count is taken.
  Frames(2);
  EXPECT_EQ(world().stagedCount(), 0u) << "nothing left half-built";
}

TEST_F(ContentErrors, AComponentOfALeftOutModuleIsSkippedWithItsReasonOnceAndTheFileStillLoads) {
  // Has to come before the first load that meets the type, because an undeclared name is an
  // unknown type and fails the file.
  eng::TypeRegistry::AddLeftOut("LeftOutTool", "the tool is left out of this build (FT_TOOL=OFF)");
  Template("WithTool", R"({"name": "WithTool", "components": [{"type": "LeftOutTool", "speed": 3},
      {"type": "Probe", "label": "kept"}], "children": [{"name": "Part"}]})");
  Write("scenes/tools.scene.json",
        R"({"objects": [{"name": "A", "template": "WithTool", "overrides": {"LeftOutTool.speed": 4, "Probe.count": 2}},
      {"name": "B", "template": "WithTool"}, {"name": "C", "components": [{"type": "LeftOutTool"}]}]})");
  // The type is met through two instances of one template, in an override and directly on C. The
  // override "LeftOutTool.speed" has no component to land on and must be passed over without
  // failing the load.
  ASSERT_TRUE(engine().scenes().LoadSceneNow("tools")) << engine().scenes().lastError();
  for (const char* name : {"A", "A/Part", "B", "C"}) EXPECT_NE(world().Find(name), nullptr) << name;
  auto* probe = world().Find("A")->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "kept");
  EXPECT_EQ(probe->count, 2) << "the overrides of the kept components still apply";
  int skips = 0;
  // Counts any line with the type's name. The single line has to name the template, because object
  // A, the first to use the type, gets it from there.
  for (auto& line : log_->lines)
    if (line.find("LeftOutTool") != std::string::npos) {
      ++skips;
      EXPECT_NE(line.find("WithTool.prefab.json: object \"WithTool\", component \"LeftOutTool\": skipped: the tool is "
                          "left out of this build (FT_TOOL=OFF)"),
                std::string::npos)
          << line;
    }
  EXPECT_EQ(skips, 1) << "one line for the type, not one per use";
  // A type nobody declared left out is still a mistake in the file.
  Write("scenes/typo.scene.json", R"({"objects": [{"name": "D", "components": [{"type": "LeftOutToo"}]}]})");
  // The name is the declared one without its last letter, so a declared type has to match as a
  // whole.
  EXPECT_FALSE(engine().scenes().LoadSceneNow("typo"));
  EXPECT_NE(engine().scenes().lastError().find("component \"LeftOutToo\": unknown component type"), std::string::npos)
      << engine().scenes().lastError();
}

// Calls the reader directly, which lets the limit be tried to the exact level: 256 nested lists
// pass and 257 do not.
TEST(ContentJsonReader, NestingIsCountedOutsideTextsOnly) {
  nlohmann::json j;
  std::string error;
  // The thousand brackets are inside a text, so the real depth is 1.
  EXPECT_TRUE(eng::ParseContentJson(R"({"a": ")" + Repeat("[", 1000) + R"("})", j, error)) << error;
  EXPECT_TRUE(eng::ParseContentJson(Repeat("[", 256) + Repeat("]", 256), j, error)) << error;
  EXPECT_FALSE(eng::ParseContentJson(Repeat("[", 257) + Repeat("]", 257), j, error));
  // The text begins with an escaped quote, which does not end it, so the 300 braces are still part
  // of the text. The 300 brackets after it do count, and with the outer list they make 301 levels.
  EXPECT_FALSE(eng::ParseContentJson(R"(["\")" + Repeat("{", 300) + R"(", )" + Repeat("[", 300), j, error));
  // The input also lacks its closing brackets, which is a syntax error of its own, so the message
  // is checked for the depth too.
  EXPECT_NE(error.find("nest deeper than 256"), std::string::npos);
}

}  // namespace
}  // namespace ft::test
