/*
 * Runs the rating character's endless mood loop and turns one tap into a counted step towards the
 * rating view. Start checks channel and stored counts, then places the character and starts the
 * loop and the click listener. Moods and NextMood share prefix_, which selects the animations, and
 * bag_, which holds the moods still to come in this round. Tapped ends the loop and, after a short
 * delay and the kid lock, raises the count and opens the view.
 */
#include "src/support/AppleRateView.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/input/UIEventListener.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/screens/Detection.h"
#include "src/screens/UIAnchor.h"
#include "src/services/MgrAudio.h"
#include "src/support/KidLock.h"
#include "src/support/SupportViews.h"

namespace ft {

FT_REGISTER_COMPONENT(AppleRateView)

void AppleRateView::Describe(eng::TypeBuilder<AppleRateView>& t) {
  t.field("aniType", &AppleRateView::aniType).field("_SkeAni", &AppleRateView::_SkeAni);
  t.method("Tapped", &AppleRateView::Tapped);
}

namespace {
bool OnGoogle(StoreChannel c) { return c == StoreChannel::GoogleFree || c == StoreChannel::GooglePaid; }
}  // namespace

// Duration compares animation names exactly, so upper and lower case in these prefixes matter. A
// value outside the enumeration plays the playful set.
std::string AppleRateView::PrefixOf(RateMood mood) {
  switch (mood) {
    case RateMood::Handsome: return "Handsome_";
    case RateMood::Kiss: return "kiss_";
    case RateMood::laugh: return "laugh_";
    case RateMood::playful: return "playful_";
    case RateMood::shy: return "shy_";
    case RateMood::sleep: return "sleep_";
  }
  return "playful_";
}

// Counts start at 1 and the limit itself still shows: 1, 2 and 3 are visible, and the third tap
// stores 4, which hides the character at the next start. Channels other than Google and ApplePay
// get false whatever the counts are.
bool AppleRateView::VisibleOn(int channel, int appleNum, int googleNum) {
  StoreChannel c = StoreChannel(channel);
  if (OnGoogle(c)) return googleNum <= kGoogleLimit;
  if (c == StoreChannel::ApplePay) return appleNum <= kAppleLimit;
  return false;
}

void AppleRateView::Start() {
  eng::Prefs& prefs = eng::Engine::Get().prefs();
  int apple = prefs.GetInt(kAppleKey, 1), google = prefs.GetInt(kGoogleKey, 1);
  eng::Log::Info(std::to_string(apple) + " " + std::to_string(google));
  App* root = App::Instance();
  bool visible = root && VisibleOn(int(root->_ExportType), apple, google);
  // The parent is switched, so whatever shares it with the character shows and hides along with
  // it; without a parent the object switches itself.
  eng::Object* parent = gameObject()->parent() ? gameObject()->parent() : gameObject();
  parent->SetActive(visible);
  if (!visible) return;

  // The starting mood plays first and is therefore left out of the first bag: with playful (3) it
  // holds 0, 1, 2, 4 and 5, so all six moods play before one can repeat.
  for (int m = 0; m < moodCount_; ++m)
    if (m != int(aniType)) bag_.push_back(m);
  // The first mood's prefix is its own name, as the character's animations are named.
  prefix_ = std::string(eng::EnumTraits<RateMood>::Entries()[size_t(aniType)].name) + "_";
  Place();
  if (!_SkeAni) return;
  _SkeAni->SetAnimation("1_common_pause", false);
  moods_ = StartRoutine(Moods());
  // The returned handle is kept so that Tapped can remove exactly this listener.
  tapHandler_ = eng::UIEventListener::Get(_SkeAni->gameObject())->onClick.Add(this, [this](eng::Object*) { Tapped(); });
}

// Only the two listed anchors are handled, compared exactly. A missing parent or UIAnchor gives
// {-1, -1}, which matches neither, so the position stays as it was and an error is logged.
void AppleRateView::Place() {
  eng::Object* parent = gameObject()->parent();
  auto* anchor = parent ? parent->GetComponent<UIAnchor>() : nullptr;
  eng::Vec2 side = anchor ? anchor->anchor : eng::Vec2{-1, -1};
  if (side == eng::Vec2{0.5f, 1}) {
    if (_SkeAni) _SkeAni->transform().setLocalPosition({0, -146.7f, 0});
  } else if (side == eng::Vec2{1, 1}) {
    if (_SkeAni) _SkeAni->transform().setLocalPosition({-170, -146.7f, 0});
    Detection::PlaceOnWideScreen(gameObject(), {-50, 0, 0});
  } else {
    eng::Log::Error("暂时不支持其他适配位置，仅支持top,topRight");
  }
}

// Reads _SkeAni without a check, so it may only be called once that is known to be set; Start
// begins the loop after such a test.
float AppleRateView::Duration(const std::string& animation) const {
  for (auto& clip : _SkeAni->animations)
    if (clip.name == animation) return clip.duration;
  return 0;
}

// Never returns by itself; Tapped or OnDestroy stops it. The prefix changes only after "end", so
// the three animations of a round belong to one mood. With a start and an end of 1 second each and
// an idle of 7, the next mood begins after 9.
eng::Routine AppleRateView::Moods() {
  for (;;) {
    _SkeAni->SetAnimation(prefix_ + "start", false);
    co_await eng::WaitSeconds{Duration(prefix_ + "start")};
    _SkeAni->SetAnimation(prefix_ + "idle", true);
    idleTime_ = eng::Random::Range(5.f, 10.f);
    co_await eng::WaitSeconds{idleTime_};
    _SkeAni->SetAnimation(prefix_ + "end", false);
    co_await eng::WaitSeconds{Duration(prefix_ + "end")};
    NextMood();
  }
}

// An empty bag is refilled with all six moods, including the one just played, so a mood can come
// twice in a row across a refill.
void AppleRateView::NextMood() {
  if (bag_.empty())
    for (int m = 0; m < moodCount_; ++m) bag_.push_back(m);
  // The bag is never empty here, and size - 1 keeps the pick a valid index; one remaining mood
  // gives the range 0 to 0.
  size_t pick = size_t(eng::Random::Range(0, int(bag_.size()) - 1));
  RateMood mood = RateMood(bag_[pick]);
  bag_.erase(bag_.begin() + long(pick));
  prefix_ = PrefixOf(mood);
}

// The guard is never cleared, so one instance handles a single tap, even when this is also called
// by its registered name.
void AppleRateView::Tapped() {
  if (tapGuard_) return;
  tapGuard_ = true;
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayAudio("button_press");
  if (_SkeAni) {
    eng::UIEventListener::Get(_SkeAni->gameObject())->onClick.Remove(tapHandler_);
    _SkeAni->SetAnimation(prefix_ + "click", false);
  }
  // A loop left running would soon replace the click animation with its next step.
  StopRoutine(moods_);
  MgrTool* tool = App::GetTool(*this);
  if (!tool) return;
  // These closures capture nothing of the character, so they still work if it is destroyed during
  // the delay. Counting sits inside the lock's action: an unsolved gate neither raises the count
  // nor opens the view.
  tool->DelayCall(
      0.4f,
      [] {
        WithKidLock([] {
          App* root = App::Instance();
          if (!root) return;
          const char* key = OnGoogle(root->_ExportType)                   ? kGoogleKey
                            : root->_ExportType == StoreChannel::ApplePay ? kAppleKey
                                                                          : nullptr;
          if (!key) return;
          eng::Prefs& prefs = eng::Engine::Get().prefs();
          prefs.SetInt(key, prefs.GetInt(key, 1) + 1);
          // The grown-up who answered gets the invitation with its button to the rating page.
          OpenSupportView(kRateView);
        });
      },
      true);
}

void AppleRateView::OnDestroy() { StopRoutine(moods_); }

}  // namespace ft
