/*
 * Poses a character's parts from simple periodic motions and reports when a play ends. Update
 * advances the clock and calls Pose, which puts the bound parts back to their recorded rest pose
 * and then adds the clip's offsets, so motion never builds up from frame to frame. Bind records a
 * part's rest pose on first use. Both a direct write to AnimationName and a call end up in
 * SetAnimation, which restarts the clock.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

void SkeletonAnimation::Describe(TypeBuilder<SkeletonAnimation>& t) {
  t.field("AnimationName", &SkeletonAnimation::AnimationName);
  t.field("loop", &SkeletonAnimation::loop);
  t.field("timeScale", &SkeletonAnimation::timeScale);
  t.field("animations", &SkeletonAnimation::animations);
  // The method callable by name takes only the animation's name and always loops.
  t.method("SetAnimation", &SkeletonAnimation::SetAnimationLooped);
}
FT_REGISTER_COMPONENT(SkeletonAnimation)

namespace {
// Offsets of one motion at time t: position, rotation (degrees), scale factor.
struct Offset {
  Vec3 position;
  float rotation = 0;
  // A change relative to the rest scale: 0 leaves it alone, 0.1 makes the part 10% larger.
  float scale = 0;
};

// `wave` swings between -1 and 1 once per period, while `hop` makes one arch from 0 to 1 and back.
// Bob with amount 0.05 and period 2 at t = 0.5 has cycle 0.25 and wave 1, so it is 0.05 up. A
// period of zero or less counts as 1.
Offset MotionAt(const SkeletonMove& m, float t) {
  float period = m.period > 0 ? m.period : 1.f;
  float cycle = t / period + m.phase;
  float wave = std::sin(2 * kPi * cycle);
  float hop = std::fabs(std::sin(kPi * cycle));
  Offset o;
  switch (m.motion) {
    case SkeletonMotion::Bob: o.position.y = m.amount * wave; break;
    case SkeletonMotion::Lean: o.rotation = m.amount * wave; break;
    case SkeletonMotion::Jump: o.position.y = m.amount * hop; break;
    case SkeletonMotion::Shake: o.position.x = m.amount * wave; break;
    case SkeletonMotion::Nod: o.rotation = -m.amount * hop; break;
    case SkeletonMotion::Pulse: o.scale = m.amount * wave; break;
  }
  return o;
}
}  // namespace

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
  for (auto& a : animations)
    if (a.name == name) return true;
  return false;
}

const SkeletonClip* SkeletonAnimation::current() const {
  for (auto& a : animations)
    if (a.name == playing_) return &a;
  return nullptr;
}

// Misses are stored too, so a missing part is warned about only once. The pointer is valid until
// the next new path is bound, since that can move the list.
SkeletonAnimation::Part* SkeletonAnimation::Bind(const std::string& path) {
  for (auto& [p, part] : parts_)
    if (p == path) return part.obj ? &part : nullptr;
  Object* o = path.empty() ? gameObject() : object().Find(path);
  if (!o) Log::Warning("SkeletonAnimation on " + object().name() + ": no part \"" + path + "\"");
  Part part;
  part.obj = Ref<Object>(o);
  if (o) {
    part.position = o->transform().localPosition();
    part.scale = o->transform().localScale();
    part.rotation = o->transform().localEulerAngles().z;
  }
  parts_.emplace_back(path, part);
  return o ? &parts_.back().second : nullptr;
}

void SkeletonAnimation::RestPose() {
  for (auto& [p, part] : parts_) {
    if (!part.obj) continue;
    Transform& t = part.obj->transform();
    t.setLocalPosition(part.position);
    t.setLocalScale(part.scale);
    Vec3 r = t.localEulerAngles();
    r.z = part.rotation;
    t.setLocalEulerAngles(r);
  }
}

void SkeletonAnimation::Pose() {
  const SkeletonClip* clip = current();
  if (!clip) return;
  // Bind first: binding records the rest pose, which must not include this frame's motion.
  for (auto& m : clip->moves) Bind(m.part);
  RestPose();
  float t = time_;
  // Offsets are added to the current transform, so several moves on one part combine.
  for (auto& m : clip->moves) {
    Part* part = Bind(m.part);
    if (!part) continue;
    Offset o = MotionAt(m, t);
    Transform& tr = part->obj->transform();
    tr.setLocalPosition(tr.localPosition() + o.position);
    Vec3 r = tr.localEulerAngles();
    r.z += o.rotation;
    tr.setLocalEulerAngles(r);
    Vec3 s = tr.localScale();
    tr.setLocalScale({s.x * (1 + o.scale), s.y * (1 + o.scale), s.z});
  }
}

// Sets all three names together so that Update sees no change to act on. Naming the animation
// already playing restarts it.
void SkeletonAnimation::SetAnimation(const std::string& name, bool looped) {
  if (!HasAnimation(name)) {
    Log::Warning("SkeletonAnimation on " + object().name() + ": no animation \"" + name + "\"");
    AnimationName = requested_ = playing_;  // keep what plays; warn once per request
    return;
  }
  RestPose();
  AnimationName = playing_ = requested_ = name;
  loop = looped;
  time_ = 0;
  completed_ = false;
  Pose();
}

void SkeletonAnimation::setAnimationName(const std::string& name) {
  if (name == playing_) return;
  SetAnimation(name, loop);
}

void SkeletonAnimation::Start() {
  started_ = true;
  if (!AnimationName.empty()) SetAnimation(AnimationName, loop);
}

void SkeletonAnimation::Update() {
  // Content or code may have assigned the field directly.
  if (AnimationName != requested_ && !AnimationName.empty()) SetAnimation(AnimationName, loop);
  const SkeletonClip* clip = current();
  if (!clip) return;
  float before = time_;
  time_ += Time::deltaTime() * timeScale;
  float d = clip->duration > 0 ? clip->duration : 1.f;
  if (loop) {
    if (time_ >= d) {
      // Keeps the remainder so the loop stays in step. A long frame can pass several ends but
      // reports one: with d = 2, time 5.5 becomes 1.5.
      time_ = std::fmod(time_, d);
      // Posing comes before the handlers, and nothing runs after them, so an animation started by
      // a handler keeps its own pose and clock.
      Pose();
      onComplete(playing_);
      return;
    }
  } else if (time_ >= d) {
    // Holds the final pose on later frames; `completed_` keeps the end from being reported again
    // until SetAnimation clears it.
    time_ = d;
    if (!completed_ && before < d) {
      completed_ = true;
      Pose();
      onComplete(playing_);
      return;
    }
  }
  Pose();
}

void SkeletonMove::Describe(StructBuilder<SkeletonMove>& b) {
  b.field("part", &SkeletonMove::part);
  b.field("motion", &SkeletonMove::motion);
  b.field("amount", &SkeletonMove::amount);
  b.field("period", &SkeletonMove::period);
  b.field("phase", &SkeletonMove::phase);
}

void SkeletonClip::Describe(StructBuilder<SkeletonClip>& b) {
  b.field("name", &SkeletonClip::name);
  b.field("duration", &SkeletonClip::duration);
  b.field("moves", &SkeletonClip::moves);
}

}  // namespace eng
