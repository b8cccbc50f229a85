#pragma once
// A frame animation over the UI sprite's atlas: the frames are the atlas's sprites whose
// names start with `m_Prefix`, in name order, each shown for its entry of `m_FixedDeltas`.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class UISprite;
}

namespace ft {

/// What happens after the last frame of a single play.
enum class LastFrameType { Null = 0, Empty = 1, FirstFrame = 2 };

class SpriteAnimation : public eng::Component {
  FT_COMPONENT(SpriteAnimation, eng::Component)
  float m_Delay = 0;
  std::string m_Prefix;
  bool m_Loop = true;
  bool m_AutoPlay = true;
  bool m_StartHide = false;
  bool m_PixelPerfect = false;
  LastFrameType m_LastFrameType = LastFrameType::Null;
  float m_DefaultDelta = 0.1f;
  int m_StartFrame = 0;
  std::vector<float> m_FixedDeltas;

  const std::string& prefix() const { return m_Prefix; }
  void setPrefix(const std::string& prefix);
  void RebuildFrames();
  void PlayFrames(bool forward);
  void ShowFrame(int index);
  void ResetToFirstFrame();
  void ShowSprite();
  void HideSprite();
  bool IsSpriteHidden() const;
  void PauseFrames() { playing_ = false; }
  void ResumeFrames() { playing_ = true; }
  bool IsPlayingFrames() const { return playing_; }
  int currentFrame() const { return frame_; }
  const std::vector<std::string>& frameNames() const { return frames_; }

  void Start() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<SpriteAnimation>& t);

 private:
  void Show(int index);
  void StepFrame();

  bool playing_ = false;
  int frame_ = 0;
  eng::UISprite* sprite_ = nullptr;
  std::vector<std::string> frames_;
  float timer_ = 0;
  bool forward_ = true;
};

}  // namespace ft

#include "engine/core/FieldEnum.h"
FT_ENUM(ft::LastFrameType, {"Null", 0}, {"Empty", 1}, {"FirstFrame", 2})
