/*
 * Runs scenes in a test engine, feeds it fingers and keys, and reads from the trace what happened.
 * A hook set in SetUp and removed in TearDown copies each trace line into one static list, which
 * the query helpers search. Tap runs a frame after each event it posts, while Down and Up leave
 * the frames to the test.
 */
#include "tests/screens/ScreensFixture.h"

#include "engine/core/Template.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"

namespace ft::test {

// The list outlives a single test, which is why SetUp empties it.
std::vector<std::string>& ScreensTest::TraceLines() {
  static std::vector<std::string> lines;
  return lines;
}

eng::EngineConfig ScreensTest::Config() {
  eng::EngineConfig c;
  c.resourceRoots = {std::string(FT_TEST_DATA_DIR) + "/screens/resources", std::string(FT_CONTENT_DIR) + "/resources",
                     std::string(FT_GENERATED_DIR) + "/resources"};
  c.scenesDir = std::string(FT_CONTENT_DIR) + "/scenes";
  c.app.streamingAssetsPath = std::string(FT_GENERATED_DIR) + "/StreamingAssets";
  return c;
}

void ScreensTest::SetUp() {
  // The test model keeps the log on after start-up.
  eng::FieldOverride debug;
  debug.field = "_ExportModel";
  debug.value = "Debug";
  // Set before EngineTest::SetUp so that it is in place during start-up; TearDown clears it for
  // the next test.
  eng::AddGlobalOverride("App", debug);
  EngineTest::SetUp();
  TraceLines().clear();
  // Hooked only after start-up, so the list holds no start-up lines.
  eng::Trace::SetHook([](std::string_view line) { TraceLines().emplace_back(line); });
}

void ScreensTest::TearDown() {
  eng::Trace::SetHook(nullptr);
  eng::ClearGlobalOverrides();
  EngineTest::TearDown();
}

void ScreensTest::Load(const std::string& scene) {
  // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
  ASSERT_TRUE(engine().scenes().LoadSceneNow(scene)) << engine().scenes().lastError();
}

void ScreensTest::AddScene(const std::string& name, const std::string& json) {
  engine().scenes().AddSceneSource(name, {.text = json, .file = name + " (test)"});
}

void ScreensTest::Down(eng::Vec2 s, int finger) {
  engine().PostInput({eng::InputEvent::FingerDown, finger, s.x, s.y, {}});
}

void ScreensTest::Up(int finger) { engine().PostInput({eng::InputEvent::FingerUp, finger, 0, 0, {}}); }

void ScreensTest::Tap(eng::Vec2 s) {
  Down(s);
  Frames(1);
  engine().PostInput({eng::InputEvent::FingerUp, 0, s.x, s.y, {}});
  Frames(1);
}

void ScreensTest::Back() {
  engine().PostInput({eng::InputEvent::KeyDown, 0, 0, 0, "escape"});
  Frames(1);
  // No frame follows, so the release waits for the test's next one.
  engine().PostInput({eng::InputEvent::KeyUp, 0, 0, 0, "escape"});
}

eng::Object* ScreensTest::Find(const std::string& path) {
  // "UI Root/Cards/Scene 3" splits into the root "UI Root" and the rest "Cards/Scene 3"; a path
  // without a slash names the root itself.
  std::string first = path.substr(0, path.find('/'));
  std::string rest = first.size() < path.size() ? path.substr(first.size() + 1) : "";
  for (auto& r : world().roots())
    if (r->name() == first && !r->destroyed()) return rest.empty() ? r.get() : r->Find(rest);
  return nullptr;
}

eng::Vec2 ScreensTest::ScreenOf(const std::string& path, float above) {
  eng::Object* o = Find(path);
  EXPECT_NE(o, nullptr) << "no object " << path;
  if (!o) return {};
  if (eng::UIRoot* root = o->GetComponentInParent<eng::UIRoot>()) {
    eng::Vec3 local = root->transform().InverseTransformPoint(o->transform().position());
    eng::Vec2 size = root->virtualSize();
    // With a virtual height of 640 on a screen 960 high the scale is 1.5, so a point 100 units
    // above the root's centre lies 150 pixels above the middle.
    float scale = float(engine().screenHeight()) / size.y;
    return {engine().screenWidth() / 2.f + local.x * scale, engine().screenHeight() / 2.f - local.y * scale};
  }
  eng::Vec3 p = eng::Camera::main()->WorldToScreenPoint(o->transform().position() + eng::Vec3{0, above, 0});
  return {p.x, p.y};
}

std::vector<std::string> ScreensTest::LoadedScenes() const {
  std::vector<std::string> out;
  for (auto& l : TraceLines()) {
    auto at = l.find(" scene.loaded ");
    if (at == std::string::npos) continue;
    // 14 is the length of the searched text with both its spaces. A name that ends the line works
    // too, as substr stops at the end.
    auto from = at + 14;
    out.push_back(l.substr(from, l.find(' ', from) - from));
  }
  return out;
}

std::vector<std::string> ScreensTest::Traced(const std::string& text) const {
  std::vector<std::string> out;
  for (auto& l : TraceLines())
    if (l.find(text) != std::string::npos) out.push_back(l);
  return out;
}

double ScreensTest::FirstTime(const std::string& text) const {
  // stod reads the number at the start of the line and ignores what follows it.
  for (auto& l : TraceLines())
    if (l.find(text) != std::string::npos) return std::stod(l);
  return -1;
}

}  // namespace ft::test
