#pragma once
// The test build's frame time, smoothed, in the top right: "16.7 ms (60 fps)".
#include <string>

#include "engine/core/Component.h"

namespace ft {

class ShowFPS : public eng::Component {
  FT_COMPONENT(ShowFPS, eng::Component)
  void Update() override;
  void OnGUI() override;

  /// "{0:0.0} ms ({1:0.} fps)" of a frame time in seconds.
  static std::string Caption(float seconds);
  float smoothed() const { return deltaTime_; }

  static void Describe(eng::TypeBuilder<ShowFPS>& t);

 private:
  float deltaTime_ = 0;
};

}  // namespace ft
