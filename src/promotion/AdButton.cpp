/*
 * Slides a button with an advertised app's picture into view and opens the ad view when it is
 * touched. Fetch downloads the configuration, picks an app, loads its picture and then slides the
 * button in. The configuration and the random lists live in AdView's shared fields, so later
 * fetches reuse them. With _LoopShow set, Update repeats the cycle of sliding out and fetching
 * again; otherwise Start fetches once.
 */
#include "src/promotion/AdButton.h"

#include "engine/core/Application.h"
#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/UIEventListener.h"
#include "engine/net/WebRequest.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/UISprite.h"
#include "src/core/App.h"
#include "src/core/MgrPrefab.h"
#include "src/core/MgrTool.h"
#include "src/promotion/AdServers.h"
#include "src/promotion/AdSupport.h"
#include "src/screens/Detection.h"
#include "src/promotion/AdView.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrData.h"

namespace ft {

FT_REGISTER_COMPONENT(AdButton)

void AdButton::Describe(eng::TypeBuilder<AdButton>& t) {
  t.field("_Button", &AdButton::_Button)
      .field("_Ad", &AdButton::_Ad)
      .field("_Tween", &AdButton::_Tween)
      .field("_UpAni", &AdButton::_UpAni)
      .field("_DownAni", &AdButton::_DownAni)
      .field("_LoopShow", &AdButton::_LoopShow)
      .field("isShow", &AdButton::isShow);
  t.method("HideButton", &AdButton::HideButton);
  t.method("AllowShow", &AdButton::AllowShow);
  t.method("ShowIfAllowed", &AdButton::ShowIfAllowed);
}

void AdButton::Slide(bool in, const eng::AnimationCurve& curve) {
  if (!_Tween) return;
  auto* tween = _Tween->GetComponent<eng::TweenPosition>();
  if (!tween) return;
  // The curve is set before Play so that this run uses it; sliding in and out have different
  // curves.
  tween->animationCurve = curve;
  tween->Play(in);
}

void AdButton::HideButton() {
  isShow = false;
  Slide(false, _DownAni);
  // Leaves the timer already expired, so once isShow is set again the next Update starts a new
  // cycle without waiting out showTime_.
  elapsed_ = showTime_ + 1;
}

void AdButton::ShowIfAllowed() {
  // Checked when the delayed call fires, since HideButton may have run during the slide.
  if (isShow) StartRoutine(Fetch());
}

void AdButton::Refetch() { StartRoutine(Fetch()); }

void AdButton::Start() {
  if (_LoopShow) {
    // An expired timer makes the first Update begin the cycle, so no fetch is started here.
    elapsed_ = showTime_ + 1;
    isShow = true;
  } else {
    StartRoutine(Fetch());
  }
  RegisterTouch();
}

// Schedules a member function for 0.3 seconds later, when the slide has had time to run. Returns
// false if there is no tool to schedule it, leaving the caller to decide what happens instead.
bool AdButton::AfterSlide(void (AdButton::*then)()) {
  MgrTool* tool = App::GetTool(*this);
  if (!tool) return false;
  // The object may be destroyed during the delay, so the callback tests the reference to it before
  // using the raw pointer.
  tool->DelayCall(
      0.3f,
      [self = eng::Ref<eng::Object>(gameObject()), me = this, then] {
        if (self) (me->*then)();
      },
      true);
  return true;
}

void AdButton::Update() {
  if (!_LoopShow || !isShow) return;
  if (elapsed_ > showTime_) {
    // Counting restarts as the button slides out, so the 0.3 second delay and the loading time
    // come out of the showTime_ period.
    elapsed_ = 0;
    Slide(false, _DownAni);
    AfterSlide(&AdButton::ShowIfAllowed);
  } else {
    elapsed_ += eng::Time::deltaTime();
  }
}

eng::Routine AdButton::Fetch() {
  Detection::ShiftForWideScreen(_Ad.get(), DetectionKind::Ad);
  if (Offline()) {
    // Being offline removes the whole button object, not just its picture, so it does not return
    // when the connection does.
    eng::Object::Destroy(gameObject());
    eng::Log::Info("show");
    co_return;
  }
  if (firstFetch_) {
    MgrData* data = App::GetData(*this);
    if (!data) co_return;
    AdView::AdUrlRoot = data->GetAdServerRoot();
    co_await eng::WaitSeconds{0.1f};
    std::string address = AdView::AdUrlRoot + "AdConfig.json";
    auto req = eng::WebRequest::Get(address);
    req->timeoutSeconds = AdServers::Get()->_AdTimeout;
    co_await req->Send();
    // firstFetch_ is cleared only after a message was read, so a failed download or unreadable
    // text is tried again by the next Fetch. A failed request leaves an earlier message in place,
    // and the code below goes on with it.
    if (req->error().empty()) {
      std::string error;
      AdView::Message = ReadAdMessage(req->text(), error);
      if (AdView::Message)
        firstFetch_ = false;
      else
        eng::Log::Warning(error + " (" + address + ")");
    } else {
      eng::Log::Warning(req->error() + ":" + address);
    }
    eng::Log::Info(address);
  } else if (AdView::Message) {
    eng::Log::Info("不在从服务器拉取，广告json已经缓存到本地。");
  } else {
    // No message is cached although this button has fetched before: this call ends below, and the
    // next one downloads again.
    firstFetch_ = true;
  }
  if (!AdView::Message) co_return;

  const AdMessage& m = *AdView::Message;
  int own = CurrentAppID();
  int target = 0;
  bool haveTarget = false;
  // A nonzero Type draws the app at random; zero takes it from the fixed PosterList. In random
  // mode a PosterNum of 3 or less chooses no target, so no picture is loaded and the button does
  // not slide in.
  if (m.Type != 0) {
    AdView::_PosterMaxNum = m.PosterNum;
    if (AdView::_PosterMaxNum > 3) {
      std::vector<int> posters;
      for (const AdItemMessage& item : m.ADItemMessages)
        if (item.RandomAdPoster && item.AppID != own) posters.push_back(item.AppID);
      TrimAtRandom(posters, AdView::_PosterMaxNum);
      ShuffleToFront(posters, AdView::_PosterMaxNum);
      AdView::RandomPosterList = posters;
      if (!posters.empty()) {
        // The front of the shuffled list becomes this button's app, while the whole list stays in
        // AdView.
        target = posters.front();
        haveTarget = true;
      }
      ChannelFamily family = CurrentFamily();
      AdView::_MaxNum = IconMaxNum(m, family);
      std::vector<int> icons;
      // Icons need a store address for the current channel family. This list is stored for AdView
      // and has no effect on the button's own target.
      for (const AdItemMessage& item : m.ADItemMessages)
        if (item.RandomAd && !StoreAddress(item, family).empty()) icons.push_back(item.AppID);
      RemoveId(icons, own);
      eng::Log::Info(std::to_string(icons.size()));
      TrimAtRandom(icons, AdView::_MaxNum);
      ShuffleToFront(icons, AdView::_MaxNum);
      AdView::RandomList = icons;
    }
  } else if (!m.PosterList.empty()) {
    target = m.PosterList[0];
    haveTarget = true;
    // The running app does not advertise itself from first place: if its ID is 7, the list {7, 9}
    // gives 9 and {7} gives no target.
    if (target == own) {
      haveTarget = m.PosterList.size() > 1;
      target = haveTarget ? m.PosterList[1] : 0;
    }
  }

  if (haveTarget)
    for (const AdItemMessage& item : m.ADItemMessages) {
      if (item.AppID != target) continue;
      std::string picture = (IsChineseLanguage() ? item.TitleButtonTexNameCn : item.TitleButtonTexNameEn) + ".png";
      std::string address = PictureAddress("AD/Texture/", AdView::AdUrlRoot, picture);
      eng::Log::Info(address);
      std::shared_ptr<eng::Texture2D> texture;
      std::string error;
      co_await LoadPicture(picture, address, &texture, &error);
      if (!texture) {
        eng::Log::Warning(error);
        // Without a picture the button is not slid in by this entry; the search goes on in case
        // another entry has the same AppID.
        continue;
      }
      if (_Button) {
        eng::UITexture* widget = _Button->GetComponent<eng::UITexture>();
        if (!widget) widget = _Button->AddComponent<eng::UITexture>();
        widget->SetTexture(texture);
      }
      shownAppId_ = target;
      // A cycling button that was told to hide stays out.
      if (!_LoopShow || isShow) Slide(true, _UpAni);
    }
  eng::Log::Info("show");
}

void AdButton::RegisterTouch() {
  if (!_Button) return;
  touchId_ = eng::UIEventListener::Get(_Button.get())->onClick.Add(this, [this](eng::Object*) { OnTouched(); });
}

void AdButton::OnTouched() {
  // The listener is removed first, so further taps during the slide cannot open a second view.
  // RegisterTouch puts it back after the delay.
  if (_Button)
    if (auto* l = _Button->GetComponent<eng::UIEventListener>()) l->onClick.Remove(touchId_);
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayMultAudio("button_press");
  if (!Offline()) {
    MgrPrefab* prefabs = App::GetPrefab(*this);
    if (eng::Object* root = FindUIRoot(); root && prefabs)
      prefabs->InstantiateView(
          root, "Ad/AdView",
          [this](eng::Object* panel) {
            // The view gets a reference to this button's object before it is registered with the
            // back key.
            if (auto* view = panel->GetComponent<AdView>()) view->_AdButton = eng::Ref<eng::Object>(gameObject());
            RegisterWithBackKey(panel);
          },
          int(TemplateSource::Resources));
    Slide(false, _DownAni);
    if (_LoopShow) {
      elapsed_ = showTime_ + 1;
      // Stops the cycle in Update until isShow is set again; the expired timer then makes the next
      // fetch start promptly.
      isShow = false;
    }
  }
  // Without the timer the button takes touches again at once.
  if (!AfterSlide(&AdButton::RegisterTouch)) RegisterTouch();
}

}  // namespace ft
