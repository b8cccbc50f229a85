#pragma once
// The rating dinosaur in a top corner of the title: it plays its moods one after another
// (start, idle for a while, end), and a tap makes it laugh and counts towards hiding it:
// after three counted taps ("AppleNum" on Apple, "GoogleNum" on Google) it stays away.
// A counted tap opens the rating view.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"

namespace ft {

enum class RateMood { Handsome = 0, Kiss = 1, laugh = 2, playful = 3, shy = 4, sleep = 5 };

class AppleRateView : public eng::Component {
  FT_COMPONENT(AppleRateView, eng::Component)
  RateMood aniType = RateMood::playful;
  eng::Ref<eng::SkeletonAnimation> _SkeAni;

  static constexpr const char* kAppleKey = "AppleNum";
  static constexpr const char* kGoogleKey = "GoogleNum";
  /// Counted taps after which the character stays away, on each store.
  static constexpr int kAppleLimit = 3, kGoogleLimit = 3;
  /// The view a counted tap opens, by its name below the templates folder.
  static constexpr const char* kRateView = "Support/Rate";

  /// The animation prefix of a mood ("kiss_", "playful_"...).
  static std::string PrefixOf(RateMood mood);
  /// Whether the character shows on the build's channel with these counts.
  static bool VisibleOn(int channel, int appleNum, int googleNum);

  void Start() override;
  void OnDestroy() override;
  void Tapped();

  const std::string& prefix() const { return prefix_; }
  const std::vector<int>& moodBag() const { return bag_; }

  static void Describe(eng::TypeBuilder<AppleRateView>& t);

 private:
  eng::Routine Moods();
  void NextMood();
  void Place();
  /// Seconds one play of an animation takes (0 for one the character lacks).
  float Duration(const std::string& animation) const;

  float idleTime_ = 5;
  bool tapGuard_ = false;
  std::string prefix_ = "playful_";
  std::vector<int> bag_;
  int moodCount_ = 6;
  eng::RoutineRef moods_;
  int tapHandler_ = 0;
};

}  // namespace ft

FT_ENUM(ft::RateMood, {"Handsome", 0}, {"Kiss", 1}, {"laugh", 2}, {"playful", 3}, {"shy", 4}, {"sleep", 5})
