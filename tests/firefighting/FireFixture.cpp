/*
 * Runs the fire scene for the tests and gives them ways to reach into it. SetUp starts the engine
 * and then hooks the trace, so what the game does can be checked later as lines of text.
 * LoadFireTest chooses the truck colour before it loads the scene, because the stage makes its
 * truck from that choice. MakeFire and Splash build fires and wet them without the real water.
 */
#include "tests/firefighting/FireFixture.h"

#include <cstdlib>

#include "engine/core/Trace.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "src/core/App.h"
#include "src/driving/CarMove.h"
#include "src/firefighting/FireColliderDetector.h"
#include "src/services/MgrData.h"

namespace ft::test {

// One list lives for the whole process, because the trace hook captures nothing; SetUp empties it
// so that counts start from zero in each test.
std::vector<std::string>& FireTest::TraceLines() {
  static std::vector<std::string> lines;
  return lines;
}

eng::EngineConfig FireTest::Config() {
  eng::EngineConfig c;
  c.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources", std::string(FT_GENERATED_DIR) + "/resources"};
  c.scenesDir = std::string(FT_CONTENT_DIR) + "/scenes";
  c.seed = 18;  // fire scenes draw splashes and flames by chance: one known sequence, so a failure replays
  c.app.streamingAssetsPath = std::string(FT_GENERATED_DIR) + "/StreamingAssets";
  return c;
}

void FireTest::SetUp() {
  EngineTest::SetUp();
  TraceLines().clear();
  // The hook is given only a view of the text, so each line is copied to outlive the call.
  eng::Trace::SetHook([](std::string_view line) { TraceLines().emplace_back(line); });
}

void FireTest::TearDown() {
  // Removed before the engine goes down, so nothing written during the shutdown lands in the list.
  eng::Trace::SetHook(nullptr);
  EngineTest::TearDown();
}

void FireTest::LoadFireTest(TruckColor color) {
  // A failed ASSERT returns from this function only; the calling test carries on after it.
  ASSERT_NE(App::GetData(), nullptr);
  App::GetData()->SelectCarType = color;
  ASSERT_TRUE(engine().scenes().LoadSceneNow("firetest")) << engine().scenes().lastError();
  Frames(1);
  ASSERT_NE(CarMove::_instacne.get(), nullptr) << "the stage made no truck";
  ASSERT_EQ(CarMove::_instacne->carType, color);
  RunSeconds(1);
}

NextHomeDestoryFire& FireTest::stage() {
  auto* s = world().FindObjectOfType<NextHomeDestoryFire>();
  EXPECT_NE(s, nullptr);
  return *s;
}

eng::Object& FireTest::Named(const std::string& path) {
  eng::Object* found = nullptr;
  world().ForEachObject([&](eng::Object& o) {
    // The walk cannot be stopped early, so this keeps the first match. An object with the right
    // first name but without the child leaves found empty, and the next one of that name gets its
    // turn.
    if (found) return;
    std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    if (o.name() != first) return;
    found = slash == std::string::npos ? &o : o.Find(path.substr(slash + 1));
  });
  if (!found) {
    ADD_FAILURE() << "no object \"" << path << "\"";
    // A reference cannot be null, so a missing object ends the whole test process after the
    // failure is reported.
    std::abort();
  }
  return *found;
}

eng::Object* FireTest::MakeFire(const std::string& name, eng::Vec3 at) {
  eng::Object* fire = world().CreateObject(name);
  fire->transform().setPosition(at);
  auto* trigger = fire->AddComponent<eng::BoxCollider2D>();
  trigger->setIsTrigger(true);
  const float rates[] = {40, 10, 5};
  for (int i = 0; i < 3; ++i) {
    eng::Object* flames = world().CreateObject(name + " flames " + std::to_string(i), fire);
    flames->AddComponent<eng::ParticleSystem>()->rateOverTime = rates[i];
  }
  fire->AddComponent<FireColliderDetector>();
  return fire;
}

void FireTest::Splash(eng::Object& fire, int layer) {
  if (!droplet_) {
    eng::Object* d = world().CreateObject("test droplet");
    d->AddComponent<eng::CircleCollider2D>();
    droplet_ = eng::Ref<eng::Object>(d);
  }
  droplet_->setLayer(layer);
  // Calls the handler directly, so the droplet need not be moved to the fire and no physics step
  // has to pass.
  fire.GetComponent<FireColliderDetector>()->OnTriggerEnter2D(*droplet_->GetComponent<eng::CircleCollider2D>());
}

int FireTest::TraceCount(const std::string& text) const {
  // Counts lines, not occurrences, and matches any part of a line: "FireCar" finds a truck of any
  // colour.
  int n = 0;
  for (auto& l : TraceLines())
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

double FireTest::TraceTime(const std::string& text) const {
  // Trace lines begin with the game time, and atof reads that number and stops at the text after
  // it.
  for (auto& l : TraceLines())
    if (l.find(text) != std::string::npos) return std::atof(l.c_str());
  return -1;
}

}  // namespace ft::test
