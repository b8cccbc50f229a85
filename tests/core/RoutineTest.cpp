/*
 * Checks when a component's coroutines resume and what stops them. Each small routine leaves a
 * mark in a Marks list around its waits, so the list records the order of resumption. The tests
 * start routines on a probe, advance the frames by hand and compare the marks.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/core/Probe.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

using eng::Object;
using eng::Routine;

struct Marks {
  std::vector<std::string> hits;
};

// Only the pointer is copied into the coroutine frame, so the Marks must outlive the wait.
Routine WaitGame(Marks* m, float s) {
  co_await eng::WaitSeconds{s};
  m->hits.push_back("game");
}
Routine WaitReal(Marks* m, float s) {
  co_await eng::WaitRealSeconds{s};
  m->hits.push_back("real");
}
Routine Child(Marks* m) {
  m->hits.push_back("child-start");
  co_await eng::WaitSeconds{0.1f};
  m->hits.push_back("child-end");
}
// Awaiting the child also runs it up to its first wait, so "child-start" appears before the parent
// is held.
Routine Parent(Marks* m) {
  co_await Child(m);
  m->hits.push_back("parent-after-child");
}
// Never ends by itself and waits before it marks, so starting it leaves no mark and n frames leave
// n ticks.
Routine Forever(Marks* m) {
  for (;;) {
    co_await eng::NextFrame{};
    m->hits.push_back("tick");
  }
}
Routine Stepper(Marks* m) {
  co_await eng::WaitFixedStep{};
  m->hits.push_back("step");
  co_await eng::WaitEndOfFrame{};
  m->hits.push_back("end");
}
Routine UntilFlag(Marks* m, bool* flag) {
  co_await eng::WaitUntil{[flag] { return *flag; }};
  m->hits.push_back("until");
}
Routine OnAsync(Marks* m, eng::AsyncPtr op) {
  co_await op;
  m->hits.push_back("async");
}

class Routines : public EngineTest {
 protected:
  eng::Component* Owner(const char* name = "owner") { return Object::Create(name)->AddComponent<Probe>(); }
  Marks m;
};

TEST_F(Routines, RunAtOnceUpToTheirFirstWait) {
  auto* c = Owner();
  c->StartRoutine(Child(&m));
  EXPECT_EQ(m.hits, (std::vector<std::string>{"child-start"}));
}

TEST_F(Routines, TimeScaleZeroStopsGameWaitsButNotRealOnes) {
  auto* c = Owner();
  c->StartRoutine(WaitGame(&m, 0.5f));
  c->StartRoutine(WaitReal(&m, 0.5f));
  eng::Time::setTimeScale(0);
  RunSeconds(1.0f);
  EXPECT_EQ(m.hits, (std::vector<std::string>{"real"}));
  EXPECT_EQ(eng::Time::fixedStepCount(), 0u) << "no physics step at time scale 0";
  eng::Time::setTimeScale(1);
  // No game time passed during the second at scale 0, so the whole 0.5 s is still to run, and 0.6
  // s covers it.
  RunSeconds(0.6f);
  EXPECT_EQ(m.hits, (std::vector<std::string>{"real", "game"}));
}

TEST_F(Routines, GameWaitResumesOnTheFrameItsTimeIsReached) {
  auto* c = Owner();
  c->StartRoutine(WaitGame(&m, 0.1f));
  // Five float steps of 0.02 may not add up to exactly 0.1f, yet the wait has to end on the fifth
  // frame and not the sixth.
  Frames(5, 0.02f);  // t = 0.10
  EXPECT_EQ(m.hits.size(), 1u);
}

TEST_F(Routines, AwaitingAChildResumesWhenItEnds) {
  auto* c = Owner();
  c->StartRoutine(Parent(&m));
  // At 0.05 s the child's 0.1 s wait still holds both routines; the next 0.1 s takes the total to
  // 0.15 s.
  RunSeconds(0.05f);
  EXPECT_EQ(m.hits, (std::vector<std::string>{"child-start"}));
  RunSeconds(0.1f);
  EXPECT_EQ(m.hits, (std::vector<std::string>{"child-start", "child-end", "parent-after-child"}));
}

TEST_F(Routines, DeactivatedOrDestroyedOwnerNeverResumes) {
  auto* a = Owner("a");
  auto* b = Owner("b");
  Marks ma, mb;
  a->StartRoutine(Forever(&ma));
  b->StartRoutine(Forever(&mb));
  Frames(2);
  a->gameObject()->SetActive(false);
  Object::Destroy(b->gameObject());
  Frames(1);  // b still ticks in its last frame
  // Counted after the destroyed object's last frame, so later growth would mean that a stopped
  // routine resumed.
  size_t na = ma.hits.size(), nb = mb.hits.size();
  a->gameObject()->SetActive(true);
  Frames(3);
  EXPECT_EQ(ma.hits.size(), na) << "reactivation does not restart stopped routines";
  EXPECT_EQ(mb.hits.size(), nb);
}

TEST_F(Routines, StopRoutineAndStopAll) {
  auto* c = Owner();
  auto r = c->StartRoutine(Forever(&m));
  Frames(2);
  EXPECT_TRUE(r.running());
  c->StopRoutine(r);
  Frames(2);
  // Two ticks came before the stop and none from the two frames after it.
  EXPECT_EQ(m.hits.size(), 2u);
  EXPECT_FALSE(r.running());
  // Stopped before any frame runs, so 0.3 s passes the 0.1 s wait without a "game" mark.
  c->StartRoutine(WaitGame(&m, 0.1f));
  c->StopAllRoutines();
  RunSeconds(0.3f);
  EXPECT_EQ(m.hits.size(), 2u);
}

TEST_F(Routines, PhysicsStepEndOfFrameConditionAndAsyncWaits) {
  auto* c = Owner();
  bool flag = false;
  auto op = std::make_shared<eng::AsyncOperation>();
  c->StartRoutine(Stepper(&m));
  c->StartRoutine(UntilFlag(&m, &flag));
  c->StartRoutine(OnAsync(&m, op));
  // No single 0.01 s frame is long enough for a physics step, but two together are.
  Frames(1, 0.01f);  // no step yet
  EXPECT_TRUE(m.hits.empty());
  Frames(1, 0.01f);  // one step, then the end of the same frame
  EXPECT_EQ(m.hits, (std::vector<std::string>{"step", "end"}));
  // The flag and the operation are both ready before the next frame, and the marks come in the
  // order the routines were started.
  flag = true;
  op->Finish();
  Frames(1);
  EXPECT_EQ(m.hits, (std::vector<std::string>{"step", "end", "until", "async"}));
}

}  // namespace
}  // namespace ft::test
