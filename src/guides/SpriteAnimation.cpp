/*
 * Steps a UI sprite through the atlas names that match a prefix. PlayFrames sets the direction,
 * first frame and timer; Update then counts time and StepFrame moves on or handles the end of a
 * play. Hiding works through alpha alone, so frames can change while the sprite is invisible.
 */
#include "src/guides/SpriteAnimation.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UISprite.h"

namespace ft {

FT_REGISTER_COMPONENT(SpriteAnimation)

void SpriteAnimation::Describe(eng::TypeBuilder<SpriteAnimation>& t) {
  t.field("m_Delay", &SpriteAnimation::m_Delay);
  t.field("m_Prefix", &SpriteAnimation::m_Prefix);
  t.field("m_Loop", &SpriteAnimation::m_Loop);
  t.field("m_AutoPlay", &SpriteAnimation::m_AutoPlay);
  t.field("m_StartHide", &SpriteAnimation::m_StartHide);
  t.field("m_PixelPerfect", &SpriteAnimation::m_PixelPerfect);
  t.field("m_LastFrameType", &SpriteAnimation::m_LastFrameType);
  t.field("m_DefaultDelta", &SpriteAnimation::m_DefaultDelta);
  t.field("m_StartFrame", &SpriteAnimation::m_StartFrame);
  t.field("m_FixedDeltas", &SpriteAnimation::m_FixedDeltas);
  t.method("ShowSprite", &SpriteAnimation::ShowSprite);
  t.method("HideSprite", &SpriteAnimation::HideSprite);
  t.method("PlayFrames", &SpriteAnimation::PlayFrames);
  t.method("ResetToFirstFrame", &SpriteAnimation::ResetToFirstFrame);
}

void SpriteAnimation::setPrefix(const std::string& prefix) {
  if (prefix == m_Prefix) return;
  m_Prefix = prefix;
  RebuildFrames();
}

void SpriteAnimation::RebuildFrames() {
  if (!sprite_) sprite_ = GetComponent<eng::UISprite>();
  frames_.clear();
  if (sprite_)
    if (auto atlas = sprite_->atlas()) frames_ = atlas->Names(m_Prefix);
  // Filled only when empty, so times set in the scene stay, and so do those from an earlier
  // prefix, even if the number of frames differs.
  if (m_FixedDeltas.empty()) m_FixedDeltas.assign(frames_.size(), m_DefaultDelta);
}

void SpriteAnimation::Start() {
  RebuildFrames();
  // These two endings need a play that stops, so they override the loop setting.
  if (m_LastFrameType == LastFrameType::Empty || m_LastFrameType == LastFrameType::FirstFrame) m_Loop = false;
  // Hiding comes before playing: the delayed ShowSprite call in PlayFrames then reveals the
  // sprite.
  if (m_StartHide) HideSprite();
  if (m_AutoPlay) PlayFrames(true);
}

void SpriteAnimation::PlayFrames(bool forward) {
  forward_ = forward;
  RebuildFrames();
  Invoke("ShowSprite", m_Delay);
  playing_ = true;
  // Starting below zero adds the delay to the first frame's time. With a delay of 0.5 and a frame
  // time of 0.1, the first step comes after just over 0.6 s.
  timer_ = -m_Delay;
  if (forward)
    frame_ = m_StartFrame;
  else if (frame_ == 0)
    frame_ = int(frames_.size()) - 1;
  Show(frame_);
}

void SpriteAnimation::Update() {
  if (!playing_ || frames_.size() < 2 || m_FixedDeltas.size() < 2) return;
  timer_ += eng::Time::deltaTime();
  // Frames beyond the list use its last entry: with three times, frame 5 takes the time at index
  // 2.
  std::size_t slot = std::size_t(frame_) < m_FixedDeltas.size() ? std::size_t(frame_) : m_FixedDeltas.size() - 1;
  if (timer_ <= m_FixedDeltas[slot]) return;
  timer_ = 0;
  StepFrame();
}

void SpriteAnimation::StepFrame() {
  frame_ += forward_ ? 1 : -1;
  if (frame_ < 0 || frame_ >= int(frames_.size())) {
    if (m_LastFrameType == LastFrameType::FirstFrame) ResetToFirstFrame();
    if (m_LastFrameType == LastFrameType::Empty) HideSprite();
    frame_ = m_StartFrame;
    playing_ = m_Loop;
  }
  // A play that has ended draws nothing more, so with Null the last frame stays on screen.
  if (playing_) Show(frame_);
}

void SpriteAnimation::Show(int index) {
  // Indexes outside the list are ignored, so the sprite keeps its current picture when the atlas
  // gives no names.
  if (!sprite_ || index < 0 || index >= int(frames_.size())) return;
  sprite_->SetSpriteName(frames_[std::size_t(index)]);
  if (m_PixelPerfect) sprite_->MakePixelPerfect();
}

void SpriteAnimation::ShowFrame(int index) {
  playing_ = false;
  frame_ = index;
  Show(index);
  ShowSprite();
}

void SpriteAnimation::ResetToFirstFrame() {
  playing_ = false;
  frame_ = 0;
  Show(0);
}

void SpriteAnimation::ShowSprite() {
  if (sprite_) sprite_->setAlpha(1);
}

void SpriteAnimation::HideSprite() {
  if (sprite_) sprite_->setAlpha(0);
}

// Without a sprite the answer is false, not hidden.
bool SpriteAnimation::IsSpriteHidden() const { return sprite_ && sprite_->alpha() == 0; }

}  // namespace ft
