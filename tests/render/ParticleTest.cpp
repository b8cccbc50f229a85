/*
 * Checks particle systems and water droplets by running them for a set time and counting what is
 * alive. Expected counts come from rate times lifetime, limited by the pool for droplet streams.
 * Droplets are also followed through WaterParticle::All, a list shared by the whole program, which
 * must match the live ones through switching, destruction and the loss of the whole engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DropletStream.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WaterParticle.h"
#include "tests/render/RenderFixture.h"

namespace ft::test {
namespace {

class ParticleTest : public RenderTest {
 protected:
  eng::ParticleSystem* MakeFire() {
    eng::Object* o = eng::Object::Create("Fire");
    auto* ps = o->AddComponent<eng::ParticleSystem>();
    ps->rateOverTime = 40;
    ps->startLifetime = {0.5f, 1.0f};
    ps->maxParticles = 1000;
    return ps;
  }
};

TEST_F(ParticleTest, RateDroppingToZeroStopsEmittingAndTheFireDiesOut) {
  eng::ParticleSystem* ps = MakeFire();
  RunSeconds(2);
  // About 40 a second living 0.5 to 1 s.
  EXPECT_GT(ps->particleCount(), 15);
  // 40 a second with a mean life of 0.75 s gives about 30; the limits leave room for chance.
  EXPECT_LT(ps->particleCount(), 45);
  int lastRate = 40;
  for (int rate : {30, 20, 10}) {
    ps->rateOverTime = float(rate);
    // Longer than the longest life of 1 s, so the particles born at the old rate are gone.
    RunSeconds(1.5f);
    // The limit is the rate before this one plus 5: below 45 at rate 30, below 35 at rate 20.
    EXPECT_LT(ps->particleCount(), lastRate + 5) << "at rate " << rate;
    lastRate = rate;
  }
  ps->rateOverTime = 0;
  Frames(1);
  int before = ps->particleCount();
  Frames(5);
  EXPECT_LE(ps->particleCount(), before);  // nothing new
  // Outlasts the longest life, so the last particles must have died.
  RunSeconds(1.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // a rate of zero is not a stop: raising it relights
  ps->rateOverTime = 40;
  RunSeconds(0.5f);
  EXPECT_GT(ps->particleCount(), 5);
}

TEST_F(ParticleTest, PrewarmedFireIsBurningOnItsFirstFrame) {
  for (bool prewarm : {false, true}) {
    eng::Object* o = eng::Object::Create("Fire");
    // The object is off while its settings are made, so that prewarming sees them when it is
    // switched on.
    o->SetActive(false);
    auto* ps = o->AddComponent<eng::ParticleSystem>();
    ps->rateOverTime = 40;
    ps->startLifetime = {0.5f, 1.0f};
    ps->prewarm = prewarm;
    o->SetActive(true);
    Frames(1);
    if (prewarm)
      EXPECT_GT(ps->particleCount(), 15);
    else
      EXPECT_LT(ps->particleCount(), 3);
  }
}

TEST_F(ParticleTest, BurstsStopAndClear) {
  eng::ParticleSystem* ps = MakeFire();
  ps->rateOverTime = 0;
  ps->bursts = {{0.f, 25}, {0.5f, 10}};
  ps->duration = 1;
  // The test ends before 3 s, so no particle dies of age and each count is the sum of the bursts
  // so far.
  ps->startLifetime = {3, 3};
  // Restarts the cycle, so that the burst at time 0 is fired with the new settings.
  ps->Stop();
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 25);
  RunSeconds(0.6f);
  // 25 + 10, as the burst at 0.5 s has passed.
  EXPECT_EQ(ps->particleCount(), 35);
  RunSeconds(0.5f);  // the next cycle starts with its burst again
  // About 1.1 s have run and a cycle lasts 1 s, so 25 more were added to the 35.
  EXPECT_EQ(ps->particleCount(), 60);
  ps->Stop();
  RunSeconds(1);
  EXPECT_EQ(ps->particleCount(), 60);  // stopped: live ones run on, no new ones
  EXPECT_FALSE(ps->isEmitting());
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  // The system notices in its next update that it is stopped and empty.
  Frames(1);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, GravityAndWorldSpace) {
  eng::ParticleSystem* ps = MakeFire();
  ps->rateOverTime = 0;
  ps->startSpeed = {0, 0};
  ps->gravityModifier = 1;
  // With no radius and no speed the particle starts exactly at the origin and only gravity moves
  // it.
  ps->radius = 0;
  ps->startLifetime = {5, 5};
  ps->Emit(1);
  ps->transform().setPosition({10, 0, 0});  // world-space particles stay where they were born
  RunSeconds(1);
  ASSERT_EQ(ps->particleCount(), 1);
  const eng::Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 0, 1e-4f);
  // Half of g times one second squared, about 4.9 units down. The tolerance allows for the fall
  // being added up frame by frame.
  EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.3f);
}

TEST_F(ParticleTest, AdditiveParticlesBrightenWhatIsBehind) {
  Open(32, 32);
  MakeCamera(0, 0, 1, {0.2f, 0.2f, 0.2f, 1});
  eng::ParticleSystem* ps = MakeFire();
  ps->rateOverTime = 0;
  ps->startSpeed = {0, 0};
  ps->startSize = {1.5f, 1.5f};
  ps->startLifetime = {10, 10};
  ps->startColor = {1, 0.5f, 0, 1};
  ps->blend = eng::ParticleBlend::Additive;
  ps->Emit(3);
  Frames(1);
  eng::Color c = Pixel(16, 16);
  EXPECT_GT(c.r, 0.9f) << Describe(c);
  // The particle colour has no blue, so green must rise well above it.
  EXPECT_GT(c.g, c.b + 0.2f) << Describe(c);
  EXPECT_PRED2(Near, Pixel(0, 0), (eng::Color{0.2f, 0.2f, 0.2f}));
}

TEST_F(ParticleTest, DropletStreamKeepsItsPoolFlying) {
  eng::Object* nozzle = eng::Object::Create("Nozzle");
  nozzle->transform().setPosition({0, 5, 0});
  auto* stream = nozzle->AddComponent<eng::DropletStream>();
  stream->rate = 60;
  stream->lifetime = 1;
  stream->poolSize = 40;
  stream->initialVelocity = {4, 0};
  stream->jitter = {0, 0};
  RunSeconds(0.5f);
  // 60 a second for half a second.
  EXPECT_NEAR(stream->liveCount(), 30, 2);
  RunSeconds(1);
  // Without the cap, 60 a second living 1 s would keep 60 in the air.
  EXPECT_EQ(stream->liveCount(), 40);  // the pool caps it
  ASSERT_GE(eng::WaterParticle::All().size(), 40u);
  float lowest = 5;
  for (eng::WaterParticle* w : eng::WaterParticle::All()) {
    EXPECT_EQ(w->object().layer(), 8);
    lowest = std::min(lowest, w->transform().position().y);
    EXPECT_GE(w->transform().position().x, 0);
  }
  // The limit is 2.45 units below the nozzle, which a drop falling from rest passes after about
  // 0.71 s.
  EXPECT_LT(lowest, 5 - 0.5f * 9.81f * 0.5f);  // an older drop has fallen on its parabola
  stream->Stop();
  // Stop lets the drops in flight live out their 1 s.
  RunSeconds(1.1f);
  EXPECT_EQ(stream->liveCount(), 0);
  EXPECT_TRUE(eng::WaterParticle::All().empty());
}

TEST_F(ParticleTest, DropletStreamSpreadsAFramesDropletsAlongTheirPath) {
  // A slow frame launches five droplets; they leave at even times within it, not as a clump.
  eng::Object* nozzle = eng::Object::Create("Nozzle");
  auto* stream = nozzle->AddComponent<eng::DropletStream>();
  stream->rate = 100;
  stream->initialVelocity = {5, 0};
  stream->jitter = {0, 0};
  stream->gravityScale = 0;
  // Each frame lasts 0.05 s, which makes five droplets at 100 a second. The second frame also
  // tests the gap between two frames' droplets.
  Frames(1, 1.f / 20.f);
  Frames(1, 1.f / 20.f);
  std::vector<float> xs;
  for (eng::WaterParticle* w : eng::WaterParticle::All()) xs.push_back(w->transform().position().x);
  ASSERT_GE(xs.size(), 5u);
  std::sort(xs.begin(), xs.end());
  // At 5 units a second and 0.01 s apart, neighbours are 0.05 units apart; a clump would show gaps
  // of 0.
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 5.f / 100.f, 0.01f) << i;
  EXPECT_GT(xs.front(), 0);
}

TEST_F(ParticleTest, TheDropletListHoldsExactlyTheLiveDropletsThroughAnySwitching) {
  std::vector<eng::Object*> d;
  for (int i = 0; i < 4; ++i) {
    d.push_back(eng::Object::Create("Drop " + std::to_string(i)));
    d.back()->AddComponent<eng::WaterParticle>();
  }
  // Names are sorted because the list's own order changes as droplets leave it.
  auto live = [&] {
    std::vector<std::string> names;
    for (eng::WaterParticle* w : eng::WaterParticle::All()) names.push_back(w->gameObject()->name());
    std::sort(names.begin(), names.end());
    return names;
  };
  // Off from the front, then the one that moved into its place, then one twice, then back on.
  d[0]->SetActive(false);
  d[3]->SetActive(false);
  EXPECT_EQ(live(), (std::vector<std::string>{"Drop 1", "Drop 2"}));
  // It is off already, so this must not take another droplet out of the list.
  d[3]->SetActive(false);
  // Disabling the component alone, with its object still active, also takes the droplet out.
  d[1]->GetComponent<eng::WaterParticle>()->setEnabled(false);
  EXPECT_EQ(live(), (std::vector<std::string>{"Drop 2"}));
  d[0]->SetActive(true);
  d[1]->GetComponent<eng::WaterParticle>()->setEnabled(true);
  EXPECT_EQ(live(), (std::vector<std::string>{"Drop 0", "Drop 1", "Drop 2"}));
  // An active droplet leaves the list when it is destroyed; Drop 3 is still off.
  eng::Object::DestroyImmediate(d[2]);
  EXPECT_EQ(live(), (std::vector<std::string>{"Drop 0", "Drop 1"}));
}

TEST_F(ParticleTest, DropletsFreedWithTheirWholeSceneLeaveTheWaterList) {
  for (int i = 0; i < 3; ++i) eng::Object::Create("drop")->AddComponent<eng::WaterParticle>();
  Frames(1);
  // Makes sure the list has something to lose, or the check after the reset would prove nothing.
  ASSERT_EQ(eng::WaterParticle::All().size(), 3u);
  engine_.reset();  // the whole world goes at once, without disable callbacks
  EXPECT_TRUE(eng::WaterParticle::All().empty()) << "the next scene's water would draw freed droplets";
}

}  // namespace
}  // namespace ft::test
