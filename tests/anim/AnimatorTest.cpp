/*
 * Checks how animators, their controllers and skeleton animations behave frame by frame. The
 * fixture loads the "animator" scene and keeps its Character, Animator and event recorder; the
 * tests set parameters, advance frames of a fixed length and read back the state, the pose or the
 * recorded calls. The default frame of 0.125 s is an exact binary fraction, so times such as 0.25
 * s and 0.5 s are reached without rounding. Controller mistakes are tested apart, by parsing short
 * JSON texts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

using eng::Animator;
using eng::Object;

// Methods the animation events call by name.
class AnimEvents : public eng::Component {
  // Stores each call with the frame it came in, so a test can check when and how often an event
  // fired. The argument is folded into the name: Step(1) is kept as "Step1".
  FT_COMPONENT(AnimEvents, eng::Component)
  std::vector<std::pair<std::string, int>> calls;  // (method, frame)
  void Step(int n) { calls.push_back({"Step" + std::to_string(n), int(eng::Time::frameCount())}); }
  void Landed() { calls.push_back({"Landed", int(eng::Time::frameCount())}); }
  static void Describe(eng::TypeBuilder<AnimEvents>& t) {
    t.method("Step", &AnimEvents::Step);
    t.method("Landed", &AnimEvents::Landed);
  }
};
FT_REGISTER_COMPONENT(AnimEvents)

class Animators : public EngineTest {
 protected:
  // Keeps the base fixture's settings and redirects only the resource and scene folders, so the
  // tests run on their own test data.
  eng::EngineConfig Config() override {
    auto c = EngineTest::Config();
    c.resourceRoots = {std::string(FT_TEST_DATA_DIR) + "/input/resources"};
    c.scenesDir = std::string(FT_TEST_DATA_DIR) + "/input/scenes";
    return c;
  }
  void SetUp() override {
    EngineTest::SetUp();
    // The loaded Character carries an AnimEvents, so the type is touched before the scene is read.
    AnimEvents::StaticType();
    ASSERT_TRUE(engine().scenes().LoadSceneNow("animator")) << engine().scenes().lastError();
    character_ = world().Find("Character");
    anim_ = character_->GetComponent<Animator>();
    events_ = character_->GetComponent<AnimEvents>();
    // Frames may have run before the test body starts, so expected frame numbers are counted from
    // here.
    start_ = int(eng::Time::frameCount());
  }
  void Step(int frames, float dt = 0.125f) { Frames(frames, dt); }
  float BodyY() { return character_->Find("Body")->transform().localPosition().y; }
  Object* character_ = nullptr;
  Animator* anim_ = nullptr;
  AnimEvents* events_ = nullptr;
  int start_ = 0;
};

// Jump lasts 0.5 s. One frame fires the transition, two frames later the state is at 0.25 s with
// the body at height 2, and after two more it reaches 0.5 s and leaves for Idle. The last 8
// frames, a full second, show that the second SetTrigger was not stored as another jump.
TEST_F(Animators, ATriggerIsConsumedByTheTransitionItFires) {
  Step(1);
  ASSERT_TRUE(anim_->IsInState("Idle"));
  anim_->SetTrigger("Jump");
  anim_->SetTrigger("Jump");  // twice before it is used: still one jump
  Step(1);
  EXPECT_TRUE(anim_->IsInState("Jump"));
  EXPECT_FALSE(anim_->IsTriggerSet("Jump"));
  Step(2);
  EXPECT_NEAR(BodyY(), 2, 1e-4f);
  EXPECT_FLOAT_EQ(character_->transform().localScale().x, 1.5f) << "a step curve holds its key";
  Step(2);
  EXPECT_TRUE(anim_->IsInState("Idle")) << "the jump leaves at its exit time";
  Step(8);
  EXPECT_TRUE(anim_->IsInState("Idle")) << "and does not come back";
}

TEST_F(Animators, ATriggerWaitsUntilAStateUsesItOrItIsReset) {
  anim_->SetBool("IsWater", true);
  Step(1);
  ASSERT_TRUE(anim_->IsInState("Water"));
  anim_->SetTrigger("Jump");
  // Water does not use Jump, so the trigger stays set over these frames instead of expiring.
  Step(2);
  EXPECT_TRUE(anim_->IsInState("Water"));
  EXPECT_TRUE(anim_->IsTriggerSet("Jump"));
  anim_->ResetTrigger("Jump");
  anim_->SetBool("IsWater", false);
  Step(1);
  EXPECT_TRUE(anim_->IsInState("Idle"));
  // Idle does use Jump, so a trigger still pending would fire from here; one more frame proves the
  // reset.
  Step(1);
  EXPECT_TRUE(anim_->IsInState("Idle"));
  // A trigger of an any-state transition works from everywhere.
  anim_->SetBool("IsWater", true);
  Step(1);
  anim_->SetTrigger("Hit");
  Step(1);
  EXPECT_TRUE(anim_->IsInState("Jump"));
}

// The values lie on both sides of each condition, 0.7 and 0.2 for Speed, 2 and 3 for Count, so the
// way into a state and the way back to Idle are both seen.
TEST_F(Animators, BoolFloatAndIntConditions) {
  Object* hose = character_->Find("Hose");
  anim_->SetBool("IsWater", true);
  EXPECT_TRUE(anim_->GetBool("IsWater"));
  Step(1);
  EXPECT_TRUE(anim_->IsInState("Water"));
  EXPECT_TRUE(hose->activeSelf());
  Step(4);
  EXPECT_NEAR(character_->Find("Body")->transform().localEulerAngles().z, 45, 1e-3f) << "smooth at the middle";
  anim_->SetBool("IsWater", false);
  Step(1);
  EXPECT_TRUE(anim_->IsInState("Idle"));

  anim_->SetFloat("Speed", 0.7f);
  Step(1);
  EXPECT_TRUE(anim_->IsInState("Run"));
  anim_->SetFloat("Speed", 0.2f);
  Step(1);
  EXPECT_TRUE(anim_->IsInState("Idle"));

  anim_->SetInteger("Count", 2);
  EXPECT_EQ(anim_->GetInteger("Count"), 2);
  Step(1);
  EXPECT_TRUE(anim_->IsInState("Count2"));
  anim_->SetInteger("Count", 3);
  Step(1);
  EXPECT_TRUE(anim_->IsInState("Idle"));
}

TEST_F(Animators, AnimationEventsCallMethodsByNameInTheFrameThatPassesThem) {
  // Frames of 0.1 s: the event at 0.25 s falls in the third frame, then once per loop.
  Step(2, 0.1f);
  EXPECT_TRUE(events_->calls.empty());
  Step(1, 0.1f);
  ASSERT_EQ(events_->calls.size(), 1u);
  EXPECT_EQ(events_->calls[0], (std::pair<std::string, int>{"Step1", start_ + 3}));
  // Ten more frames make 1.3 s. Idle loops every second, so its event comes again at 1.25 s, in
  // the 13th frame.
  Step(10, 0.1f);
  ASSERT_EQ(events_->calls.size(), 2u);
  EXPECT_EQ(events_->calls[1].second, start_ + 13);
  // A non-looping state's event at its very end.
  anim_->SetTrigger("Jump");
  // The next frame is the one that enters Jump. Four frames of 0.125 s later its 0.5 s are over
  // and Landed fires, in the last of the five frames stepped below.
  int jumpFrame = int(eng::Time::frameCount()) + 1;
  Step(5, 0.125f);
  ASSERT_EQ(events_->calls.size(), 3u);
  EXPECT_EQ(events_->calls[2], (std::pair<std::string, int>{"Landed", jumpFrame + 4}));
}

TEST_F(Animators, SpeedPlayAndTheUnscaledTimeMode) {
  anim_->Play("Jump", 0.5f);
  EXPECT_TRUE(anim_->IsInState("Jump"));
  EXPECT_NEAR(BodyY(), 2, 1e-4f) << "Play applies the pose at once";
  anim_->Play("Idle");
  anim_->speed = 2;
  Step(2);
  // Two frames of 0.125 s at speed 2 advance 0.5 s, half of Idle's one second.
  EXPECT_NEAR(anim_->normalizedTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(BodyY(), 1, 1e-4f);

  eng::Time::setTimeScale(0);
  anim_->speed = 1;
  Step(2);
  EXPECT_NEAR(anim_->normalizedTime(), 0.5f, 1e-4f) << "game time stands still";
  // Unscaled time ignores the time scale of 0: two frames at speed 1 add 0.25 s, from 0.5 to 0.75.
  anim_->updateMode = eng::AnimatorUpdateMode::UnscaledTime;
  Step(2);
  EXPECT_NEAR(anim_->normalizedTime(), 0.75f, 1e-4f);
  anim_->setEnabled(false);
  Step(2);
  EXPECT_NEAR(anim_->normalizedTime(), 0.75f, 1e-4f) << "a disabled animator does not play";
}

// The wrong names are deliberate. "Jump" does exist, but as a trigger, so setting it as a bool
// must neither fire it nor pass without a warning.
TEST_F(Animators, UnknownNamesAreWarnedAboutAndChangeNothing) {
  anim_->SetTrigger("Jumpp");
  anim_->SetBool("Jump", true);  // a trigger, not a bool
  anim_->Play("Nowhere");
  Step(1);
  EXPECT_TRUE(anim_->IsInState("Idle"));
  EXPECT_TRUE(log_->Contains("parameter \"Jumpp\" does not exist"));
  EXPECT_TRUE(log_->Contains("\"Jump\" does not exist with that type"));
  EXPECT_TRUE(log_->Contains("no state \"Nowhere\""));
}

// Each document is broken in one place, and the message must hold both the file name and that
// place. Only a part of the text is compared, which leaves the rest of the wording free.
TEST(AnimatorControllers, MistakesNameTheFileAndThePlace) {
  struct Case {
    const char* doc;
    const char* expected;
  };
  // Two cases go past a number's limit: 1e39 is beyond the largest float, about 3.4e38, and
  // 99999999999 is beyond 2147483647. A condition without a mode is taken as "If", which is why
  // the one on the Float parameter F is refused.
  const Case cases[] = {
      {R"({"states": []})", "states: expected a list of at least one state"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
       "transitions[0].to: no state \"B\""},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"param": "X"}]}]}]})",
       "no parameter \"X\""},
      {R"({"parameters": {"F": "Float"}, "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"param": "F"}]}]}]})",
       "\"If\" does not fit the parameter \"F\""},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "needs conditions or an exitTime"},
      {R"({"states": [{"name": "A", "curves": [{"property": "wobble", "keys": [[0, 1]]}]}]})",
       "curves[0].property: expected one of"},
      {R"({"states": [{"name": "A", "curves": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]}]})",
       "keys[1]: keys must be in time order"},
      {R"({"states": [{"name": "A", "lenght": 2}]})", "unknown field \"lenght\""},
      {R"({"parameters": {"P": "Boolean"}, "states": [{"name": "A"}]})", "parameters.P: expected Trigger, Bool"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "a second state named \"A\""},
      {R"({"states": [)", "not valid JSON"},
      // Wrong JSON types where a text, a number or an argument belongs.
      {R"({"states": [{"name": "A", "curves": [{"path": 5, "property": "alpha", "keys": [[0, 1]]}]}]})",
       "curves[0].path: expected a text, got 5"},
      {R"({"states": [{"name": "A", "curves": [{"property": "alpha", "interpolation": [1], "keys": [[0, 1]]}]}]})",
       "curves[0].interpolation: expected a text, got a list"},
      {R"({"states": [{"name": "A", "length": 1e39}]})", "length: expected a finite number"},
      {R"({"parameters": {"F": "Float"}, "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"param": "F", "mode": 3}]}]}]})",
       "expected a text, got 3"},
      {R"({"states": [{"name": "A", "events": [{"time": 0, "function": "Go", "arg": 99999999999}]}]})",
       "expected a whole number that fits 32 bits"},
      {R"({"states": [{"name": "A", "events": [{"time": 0, "function": "Go", "arg": {"x": 1}}]}]})",
       "expected a number, a text or true/false, got an object"},
  };
  for (auto& c : cases) {
    try {
      eng::AnimatorController::Parse(c.doc, "Animations/Bad.json");
      // Reached only when Parse returns normally, which is the failure here.
      ADD_FAILURE() << "accepted: " << c.doc;
    } catch (const eng::ContentError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("Animations/Bad.json"), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
    }
  }
}

// SetUp has already loaded a good scene; this second load must return false and leave an error
// naming both the field and the missing resource.
TEST_F(Animators, AMissingControllerIsAContentErrorOfTheField) {
  EXPECT_FALSE(engine().scenes().LoadSceneNow("broken_controller"));
  const std::string& err = engine().scenes().lastError();
  EXPECT_NE(err.find("controller"), std::string::npos) << err;
  EXPECT_NE(err.find("Animations/Missing"), std::string::npos) << err;
}

// ---- skeletal characters ----

TEST_F(Animators, SkeletonPlaysPosesSwitchesAndRestoresTheRestPose) {
  Object* dino = world().Find("Dino");
  auto* skel = dino->GetComponent<eng::SkeletonAnimation>();
  Object* body = dino->Find("Body");
  Object* head = dino->Find("Head");
  Step(4);  // a quarter of the 2 s bob (it starts and plays in the first frame)
  EXPECT_NEAR(body->transform().localPosition().y, 1.5f, 1e-4f);

  std::vector<std::string> completed;
  skel->onComplete.Add([&](std::string n) { completed.push_back(n); });
  skel->SetAnimation("happy", false);
  EXPECT_NEAR(body->transform().localPosition().y, 1, 1e-4f) << "a new animation starts from the rest pose";
  Step(1);  // 0.125 s into a nod of 0.5 s: sin(pi/4)
  // The head rests at 10 degrees and the nod takes up to 20 off: 10 - 20 * 0.7071 is about -4.14.
  EXPECT_NEAR(head->transform().localEulerAngles().z, 10 - 20 * std::sin(eng::kPi / 4), 1e-3f);
  Step(3);  // half way: the body is at the top of its hop
  EXPECT_NEAR(body->transform().localPosition().y, 2, 1e-4f);
  // Only 0.5 s of "happy" are left, but eight frames run a full second, so a second report would
  // show up.
  Step(8);
  EXPECT_EQ(completed, (std::vector<std::string>{"happy"})) << "a single play ends once";
  EXPECT_NEAR(body->transform().localPosition().y, 1, 1e-4f);

  skel->setAnimationName("scared");
  skel->loop = true;
  Step(8);
  // Eight frames are 1 s, two passes of a 0.5 s loop; with the one report from "happy" that makes
  // 3.
  EXPECT_EQ(completed.size(), 3u) << "a loop reports every pass";
  EXPECT_FLOAT_EQ(head->transform().localEulerAngles().z, 10) << "parts the animation leaves alone rest";

  float t = skel->time();
  skel->SetAnimation("dance", true);
  // A refused SetAnimation leaves AnimationName as it was. The direct assignment below does put
  // the wrong name into the field, so there current() has to tell what is playing.
  EXPECT_EQ(skel->AnimationName, "scared");
  EXPECT_TRUE(log_->Contains("no animation \"dance\""));
  skel->AnimationName = "tango";  // assigned directly: one warning, the animation goes on
  Step(3);
  EXPECT_EQ(skel->current()->name, "scared");
  EXPECT_GT(skel->time(), t) << "not restarted";
  // Three frames ran with the bad name, so a warning given in every frame would count 3 here.
  int warnings = 0;
  for (auto& l : log_->lines) warnings += l.find("no animation \"tango\"") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(Animators, SkeletonTimeScaleAndContentAssignment) {
  Object* dino = world().Find("Dino");
  auto* skel = dino->GetComponent<eng::SkeletonAnimation>();
  Object* body = dino->Find("Body");
  skel->timeScale = 2;
  Step(2);  // 0.5 s of animation: a quarter of the bob
  EXPECT_NEAR(body->transform().localPosition().y, 1.5f, 1e-4f);
  skel->AnimationName = "scared";  // assigned directly, as a scene binding would
  Step(1);
  EXPECT_EQ(skel->current()->name, "scared");
  // The body is back at its rest height of 1, not at the bob's 1.5, so a switch through the field
  // restores the rest pose just as SetAnimation does.
  EXPECT_NEAR(body->transform().localPosition().y, 1, 1e-4f);
}

}  // namespace
}  // namespace ft::test
