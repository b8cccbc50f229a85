#pragma once
// The end of a test road (trigger). A scripted run (`--input`, `--autoplay`) ends
// `quitAfter` seconds after the cab crosses it, so the drive stops by itself with the truck
// in view. A child playing gets a cheer, and `backAfter` seconds later the truck is fetched
// back to the start of the road (the auto-drive at the end would hold it for good).
#include "engine/core/Component.h"

namespace ft {

class FinishLine : public eng::Component {
  FT_COMPONENT(FinishLine, eng::Component)
  float quitAfter = 1.5f;
  float backAfter = 3;
  bool reached = false;

  /// Set at start-up when fingers come from a script or the bot.
  static bool scriptedRun;

  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeBuilder<FinishLine>& t);

 private:
  eng::Routine QuitLater();
  eng::Routine BackToStartLater();
};

}  // namespace ft
