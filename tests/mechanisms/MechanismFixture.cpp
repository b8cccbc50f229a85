/*
 * This fixture starts an engine on the game's content, records its trace and gives the tests their
 * helpers for roads, templates, fingers and the truck. SetUp hooks the trace to one static list,
 * which TraceCount and Played search later. Load has to succeed before car(), cab() or PutCabAt is
 * used, since they all go through the truck that the scene creates.
 */
#include "tests/mechanisms/MechanismFixture.h"

#include "engine/core/Template.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/App.h"
#include "src/services/MgrData.h"

namespace ft::test {

std::vector<std::string>& MechanismTest::TraceLines() {
  // The list is static because the trace hook is a lambda without captures and cannot reach a
  // fixture object. It therefore outlives each test and has to be cleared in SetUp.
  static std::vector<std::string> lines;
  return lines;
}

eng::EngineConfig MechanismTest::Config() {
  eng::EngineConfig c;
  c.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources", std::string(FT_GENERATED_DIR) + "/resources"};
  c.scenesDir = FT_LAB_SCENES;
  c.app.streamingAssetsPath = std::string(FT_GENERATED_DIR) + "/StreamingAssets";
  return c;
}

void MechanismTest::SetUp() {
  EngineTest::SetUp();
  // Clearing and hooking come after the base class's SetUp, so lines written during that start-up
  // are not counted.
  TraceLines().clear();
  eng::Trace::SetHook([](std::string_view line) { TraceLines().emplace_back(line); });
}

void MechanismTest::TearDown() {
  // The hook goes first, so that nothing written during the teardown lands in the list.
  eng::Trace::SetHook(nullptr);
  EngineTest::TearDown();
}

void MechanismTest::Load(const std::string& scene, TruckColor color, float settleSeconds) {
  ASSERT_NE(App::GetData(), nullptr);
  // The colour has to be chosen before the scene is loaded, because the truck is made along with
  // it.
  App::GetData()->SelectCarType = color;
  ASSERT_TRUE(engine().scenes().LoadSceneNow(scene)) << engine().scenes().lastError();
  Frames(1);
  ASSERT_NE(CarMove::_instacne.get(), nullptr) << "the scene made no truck";
  RunSeconds(settleSeconds);
}

eng::Object* MechanismTest::Place(const std::string& name, eng::Vec2 at) {
  // The cast gives null both for a missing resource and for one that is not a template. The
  // failure is then recorded and the caller gets null.
  auto tpl = std::dynamic_pointer_cast<eng::Template>(engine().resources().Load("Prefabs/Mechanisms/" + name));
  EXPECT_NE(tpl, nullptr) << name;
  if (!tpl) return nullptr;
  eng::Object* o = eng::Instantiate(*tpl, {at.x, at.y, 0});
  EXPECT_NE(o, nullptr) << name;
  return o;
}

eng::Object* MechanismTest::Ground(eng::Vec2 top, eng::Vec2 size) {
  auto* o = eng::Object::Create("Test Ground");
  // A box is placed by its middle, so it goes half its height below the wanted surface: a top at
  // -7.5 with height 1 puts the middle at -8.
  o->transform().setPosition({top.x, top.y - size.y / 2, 0});
  o->AddComponent<eng::BoxCollider2D>()->setSize(size);
  return o;
}

void MechanismTest::RoadUntil(float x) {
  if (eng::Object* road = world().Find("Road")) eng::Object::DestroyImmediate(road);
  // The new box runs from -40 to x. For x = 3 it is 43 wide around -18.5.
  Ground({(x - 40) / 2, 0}, {x + 40, 1});
}

void MechanismTest::Down(float x, float y, int finger) {
  engine().PostInput({eng::InputEvent::FingerDown, finger, x, y, {}});
}

void MechanismTest::Up(int finger) { engine().PostInput({eng::InputEvent::FingerUp, finger, 0, 0, {}}); }

CarMove& MechanismTest::car() { return *CarMove::_instacne; }

void MechanismTest::PutCabAt(float x, float y) {
  eng::Vec3 at = cab().transform().position();
  // Moving the common parent by the cab's offset shifts the truck's parts together and keeps their
  // arrangement.
  car().gameObject()->parent()->transform().Translate({x - at.x, y - at.y, 0});
  SetTruckVelocity({0, 0});
}

void MechanismTest::SetTruckVelocity(eng::Vec2 v) {
  cab().setVelocity(v);
  rear().setVelocity(v);
  // The wheels get the same velocity as the two bodies, so the parts do not start out pulling on
  // each other.
  for (auto& w : car().Wheels) w->setVelocity(v);
}

int MechanismTest::TraceCount(const std::string& text) const {
  int n = 0;
  // Lines are counted, not occurrences, and any line containing the text matches, so a short text
  // also counts longer names that begin with it.
  for (auto& l : TraceLines())
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

std::vector<std::string> MechanismTest::Played() const {
  std::vector<std::string> out;
  const std::string key = " audio.play ";
  for (auto& l : TraceLines())
    if (auto at = l.find(key); at != std::string::npos) out.push_back(l.substr(at + key.size()));
  return out;
}

}  // namespace ft::test
