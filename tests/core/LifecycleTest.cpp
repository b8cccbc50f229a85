/*
 * Steps a live world through frames and checks when component callbacks run, using the
 * "label.Callback" entries that probes leave in the shared list Calls(). A typical test creates
 * objects, labels their probes, clears the list, advances time with Frames, and compares what was
 * recorded for one label. The order of these steps matters, because an entry carries the label the
 * probe had at that moment and stays in the list until it is cleared. The last tests destroy
 * objects from inside their own destruction callbacks and use Ref handles to see that they are
 * gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/core/Probe.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

using eng::Object;

class Lifecycle : public EngineTest {
 protected:
  // The list outlives a single test, so it is cleared, and only after the base SetUp, so that
  // entries made during that call go too.
  void SetUp() override {
    EngineTest::SetUp();
    Calls().clear();
  }
  // Keeps the entries that start with the label and a dot, and cuts both off: for "a", "a.Start"
  // becomes "Start". rfind from position 0 can match at the start alone, and the dot stops "o1"
  // from matching "o10.Update".
  static std::vector<std::string> Only(const std::string& label) {
    std::vector<std::string> out;
    for (auto& c : Calls())
      if (c.rfind(label + ".", 0) == 0) out.push_back(c.substr(label.size() + 1));
    return out;
  }
};

TEST_F(Lifecycle, FirstFrameRunsCallbacksInContractOrder) {
  Object* o = Object::Create("a");
  auto* p = o->AddComponent<Probe>();
  p->label = "a";
  // Awake and OnEnable ran at creation, before the label was set.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Calls().clear();
  Frames(1, 0.02f);  // exactly one physics step
  EXPECT_EQ(Only("a"), (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));
  Calls().clear();
  Object::Destroy(o);
  EXPECT_TRUE(Calls().empty()) << "destruction is deferred to the end of the frame";
  // Too short for another 0.02 s physics step, so FixedUpdate is absent. The object still gets its
  // Update and LateUpdate in the frame that ends it.
  Frames(1, 0.001f);
  EXPECT_EQ(Only("a"), (std::vector<std::string>{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(Lifecycle, ObjectCreatedInsideUpdateStartsNextFrame) {
  Object* o = Object::Create("spawner");
  auto* p = o->AddComponent<Probe>();
  p->label = "s";
  bool spawned = false;
  p->onUpdate = [&](Probe&) {
    // The handler runs again in the second frame and would otherwise create a second child.
    if (spawned) return;
    spawned = true;
    auto* child = Object::Create("child")->AddComponent<Probe>();
    child->label = "c";
  };
  // The two frames add up to 0.01 s, less than one physics step, so no FixedUpdate appears in the
  // list below.
  Frames(1, 0.005f);
  EXPECT_TRUE(Only("c").empty()) << "created after its Awake, so no callbacks with label c yet";
  Frames(1, 0.005f);
  EXPECT_EQ(Only("c"), (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDuringIterationSkipsTheVictimSafely) {
  std::vector<Probe*> ps;
  for (int i = 0; i < 5; ++i) {
    auto* p = Object::Create("o" + std::to_string(i))->AddComponent<Probe>();
    p->label = "o" + std::to_string(i);
    ps.push_back(p);
  }
  // Gets Start out of the way, so that the next frame shows just the regular callbacks.
  Frames(1, 0.005f);
  Calls().clear();
  // o1 destroys o3 immediately in its Update; o3 must not be called afterwards.
  ps[1]->onUpdate = [&](Probe&) { Object::DestroyImmediate(ps[3]->gameObject()); };
  // Taken while o3 is alive, because ps[3] dangles after the frame and may not be used to ask.
  eng::Ref<Probe> victim(ps[3]);
  Frames(1, 0.005f);
  EXPECT_FALSE(victim);
  // o1 acts before o3 has had its turn, so o3 gets no Update in this frame. o4, behind it, must
  // not be skipped when the entry before it goes away.
  EXPECT_EQ(Only("o3"), (std::vector<std::string>{"OnDisable", "OnDestroy"}));
  EXPECT_EQ(Only("o4"), (std::vector<std::string>{"Update", "LateUpdate"}));
}

// Components that leave the frame callbacks empty drop out of the frame's loops; the loops
// stay right while such components and handlers come and go around them.
class Quiet : public eng::Component {
  FT_COMPONENT(Quiet, eng::Component)
};
FT_REGISTER_COMPONENT(Quiet)

TEST_F(Lifecycle, HandlersKeepTheirCallbacksWhileQuietComponentsComeAndGoAroundThem) {
  std::vector<Probe*> ps;
  for (int i = 0; i < 4; ++i) {
    Object* o = Object::Create("o" + std::to_string(i));
    o->AddComponent<Quiet>();
    auto* p = o->AddComponent<Probe>();
    p->label = "o" + std::to_string(i);
    ps.push_back(p);
  }
  Frames(2, 0.001f);
  Object::DestroyImmediate(ps[0]->gameObject());  // the quiet ones have dropped out by now
  Frames(1, 0.001f);
  Object* late = Object::Create("late");
  late->AddComponent<Quiet>();
  auto* lateProbe = late->AddComponent<Probe>();
  lateProbe->label = "late";
  // Lets the late probe have its Start before the frame that is compared.
  Frames(1, 0.001f);
  Object::DestroyImmediate(ps[2]->gameObject());
  Calls().clear();
  Frames(1, 0.001f);
  EXPECT_EQ(Only("o1"), (std::vector<std::string>{"Update", "LateUpdate"}));
  EXPECT_EQ(Only("o2"), (std::vector<std::string>{}));
  EXPECT_EQ(Only("o3"), (std::vector<std::string>{"Update", "LateUpdate"}));
  EXPECT_EQ(Only("late"), (std::vector<std::string>{"Update", "LateUpdate"}));
  late->GetComponent<Probe>()->setEnabled(false);
  // A full frame passes while the probe is disabled, so it must be left out of the loops and then
  // be taken up again.
  Frames(1, 0.001f);
  late->GetComponent<Probe>()->setEnabled(true);
  // Drops the entries from switching the probe off and on. The check after the next frame also
  // shows that Start does not come a second time.
  Calls().clear();
  Frames(1, 0.001f);
  EXPECT_EQ(Only("late"), (std::vector<std::string>{"Update", "LateUpdate"})) << "enabled again, called again";
}

TEST_F(Lifecycle, InactiveObjectsGetNothingUntilActivated) {
  Object* parent = Object::Create("parent");
  parent->SetActive(false);
  Object* child = Object::Create("child", parent);
  auto* p = child->AddComponent<Probe>();
  p->label = "x";
  Frames(2);
  // An Awake inside AddComponent would be recorded under the default label "p", as the label was
  // set afterwards.
  EXPECT_TRUE(Only("p").empty());
  // The child was never switched off itself; the inactive parent is enough.
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // Both callbacks come from SetActive itself, before another frame runs.
  EXPECT_EQ(Only("x"), (std::vector<std::string>{"Awake", "OnEnable"}));
  Calls().clear();
  Frames(1, 0.005f);
  EXPECT_EQ(Only("x"), (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
  Calls().clear();
  p->setEnabled(false);
  Frames(1, 0.005f);
  EXPECT_EQ(Only("x"), (std::vector<std::string>{"OnDisable"}));
}

TEST_F(Lifecycle, HandlesCompareEmptyAfterDestruction) {
  Object* o = Object::Create("gone");
  auto* p = o->AddComponent<Probe>();
  eng::Ref<Object> ro(o);
  eng::Ref<Probe> rp(p);
  EXPECT_TRUE(ro);
  Object::Destroy(o);
  EXPECT_TRUE(ro) << "still alive until the end of the frame";
  Frames(1);
  EXPECT_TRUE(ro == nullptr);
  // The component's handle empties along with its object, although only the object was destroyed.
  EXPECT_TRUE(rp == nullptr);
}

TEST_F(Lifecycle, FindsByNamePathTagAndType) {
  Object* cover = Object::Create("Cover");
  Object* support = Object::Create("FireSupport", cover);
  Object* stage = Object::Create("UpStage", support);
  stage->setTag("Car");
  auto* p = stage->AddComponent<Probe>();
  // A search from an object starts at its children, so "Cover" is not in this path. The world's
  // search takes the path from the root, or a bare name at any depth.
  EXPECT_EQ(cover->Find("FireSupport/UpStage"), stage);
  EXPECT_EQ(world().Find("Cover/FireSupport/UpStage"), stage);
  EXPECT_EQ(world().Find("UpStage"), stage);
  EXPECT_EQ(world().FindWithTag("Car"), stage);
  EXPECT_EQ(cover->GetComponentInChildren<Probe>(), p);
  EXPECT_EQ(stage->GetComponentInParent<Probe>(), p);
  EXPECT_EQ(world().FindObjectOfType<Probe>(), p);
  // Switches off the middle object; UpStage itself is untouched but inactive through its parent.
  support->SetActive(false);
  EXPECT_EQ(world().Find("UpStage"), nullptr) << "scene searches see active objects only";
  EXPECT_EQ(cover->Find("FireSupport/UpStage"), stage) << "child paths include inactive ones";
  EXPECT_EQ(cover->GetComponentInChildren<Probe>(true), p);
}

TEST_F(Lifecycle, WorldTransformFollowsParents) {
  Object* a = Object::Create("a");
  a->transform().setPosition({10, 0, 0});
  a->transform().setRotation(90);
  a->transform().setLocalScale({2, 2, 1});
  Object* b = Object::Create("b", a);
  b->transform().setLocalPosition({1, 0, 0});
  // The local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (10, 0)
  // to (10, 2).
  auto p = b->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  // With true, the world placement has to survive the loss of the parent.
  b->SetParent(nullptr, true);
  EXPECT_NEAR(b->transform().position().y, 2, 1e-5);
  EXPECT_NEAR(b->transform().rotation(), 90, 1e-4);
}

TEST_F(Lifecycle, MethodsAreCalledByName) {
  Object* o = Object::Create("m");
  auto* p = o->AddComponent<Probe>();
  EXPECT_TRUE(o->SendMessage("Ping"));
  EXPECT_TRUE(o->SendMessage("PingBy", 5));
  EXPECT_FALSE(o->SendMessage("NoSuchMethod"));
  // Ping adds 1 and PingBy its argument 5, while the unknown name changes nothing.
  EXPECT_EQ(p->pinged, 6);
  p->Invoke("Ping", 0.5f);
  // 0.4 s falls short of the 0.5 s delay; the next 0.2 s carry the time past it.
  RunSeconds(0.4f);
  EXPECT_EQ(p->pinged, 6);
  RunSeconds(0.2f);
  EXPECT_EQ(p->pinged, 7);
  p->Invoke("Ping", 0.1f);
  p->CancelInvoke("Ping");
  // Well past the 0.1 s delay, so a call still pending would have raised the count to 8.
  RunSeconds(0.3f);
  EXPECT_EQ(p->pinged, 7);
}

}  // namespace
}  // namespace ft::test

namespace ft::test {
namespace {

class LifecycleEdges : public ProbeTest {};

TEST_F(LifecycleEdges, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
  Calls().clear();
  auto* p = eng::Object::Create("brief")->AddComponent<Probe>();
  p->label = "brief";
  eng::Object::DestroyImmediate(p->gameObject());
  Frames(2);
  for (auto& c : Calls()) EXPECT_NE(c, "brief.Start");
}

TEST_F(LifecycleEdges, EnumFieldsRefuseNumbersOutsideTheirValues) {
  // The test does not write this scene, so it must exist in the fixture's scene folder.
  EXPECT_FALSE(engine().scenes().LoadSceneNow("broken_enum_number"));
  EXPECT_TRUE(log_->Contains("field \"mode\": expected one of Off, On, got 7"));
}

}  // namespace
}  // namespace ft::test

namespace ft::test {
namespace {

class DestructionHazards : public EngineTest {};

TEST_F(DestructionHazards, HandlersThatDestroyOrAddDuringDestructionAreSafe) {
  // OnDisable destroys its own object again, immediately.
  auto* a = eng::Object::Create("a")->AddComponent<Probe>();
  // The inner call comes while the outer one is still destroying the object. If it ran OnDisable
  // again, the two would call each other without end.
  a->onDisable = [](Probe& p) { eng::Object::DestroyImmediate(p.gameObject()); };
  eng::Ref<eng::Object> ra(a->gameObject());
  eng::Object::DestroyImmediate(a->gameObject());
  EXPECT_FALSE(ra);

  // OnDestroy adds components to the dying object (its list grows and moves).
  auto* b = eng::Object::Create("b")->AddComponent<Probe>();
  // The new probes have no handler set, so the growth stops after these eight.
  b->onDestroy = [](Probe& p) {
    for (int i = 0; i < 8; ++i) p.gameObject()->AddComponent<Probe>();
  };
  eng::Ref<eng::Object> rb(b->gameObject());
  eng::Object::DestroyImmediate(b->gameObject());
  EXPECT_FALSE(rb);

  // Destroying one component whose OnDisable destroys the whole object.
  eng::Object* host = eng::Object::Create("c");
  auto* c = host->AddComponent<Probe>();
  host->AddComponent<Probe>();
  c->onDisable = [](Probe& p) { eng::Object::DestroyImmediate(p.gameObject()); };
  eng::Ref<eng::Object> rc(host);
  // Only the component is meant to go, but its handler takes the host and the second Probe along,
  // so the outer call must not rely on them afterwards.
  world().DestroyImmediate(c);
  EXPECT_FALSE(rc);

  // A parent whose child's OnDisable destroys the parent.
  eng::Object* parent = eng::Object::Create("parent");
  auto* kid = eng::Object::Create("kid", parent)->AddComponent<Probe>();
  kid->onDisable = [parent](Probe&) { eng::Object::DestroyImmediate(parent); };
  eng::Ref<eng::Object> rp(parent);
  // Reaches the kid on the way down, whose handler turns back to the parent already being
  // destroyed.
  eng::Object::DestroyImmediate(parent);
  EXPECT_FALSE(rp);
  // Runs the loops again, where an entry left behind for a destroyed object would be touched.
  Frames(2);
}

}  // namespace
}  // namespace ft::test
