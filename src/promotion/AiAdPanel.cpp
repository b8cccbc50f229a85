/*
 * Fetches the icon catalogue, picks the apps to advertise and slides in a strip of three icons.
 * AdTopShow drives it all: each failed step ends the routine early, which leaves the strip where
 * it was. Once three units are found, each goes to an AiAdIcon, which loads its own picture from
 * the static AdUrl, so AdUrl must be set before Show. An icon's _Empty and _Loading objects double
 * as its state: while they exist it neither wobbles nor opens a store page.
 */
#include "src/promotion/AiAdPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/input/UIBoxCollider.h"
#include "engine/input/UIEventListener.h"
#include "engine/net/WebRequest.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/UISprite.h"
#include "src/core/App.h"
#include "src/promotion/AdServers.h"
#include "src/promotion/AdSupport.h"
#include "src/screens/Detection.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrData.h"

namespace ft {

FT_REGISTER_COMPONENT(AiAdPanel)
FT_REGISTER_COMPONENT(AiAdIcon)

std::string AiAdPanel::AdUrl;

void AiAdPanel::Describe(eng::TypeBuilder<AiAdPanel>& t) {
  t.field("_Ad", &AiAdPanel::_Ad)
      .field("_Icons", &AiAdPanel::_Icons)
      .field("_BG", &AiAdPanel::_BG)
      .field("_TweenPosition", &AiAdPanel::_TweenPosition)
      .field("appIds", &AiAdPanel::appIds)
      .field("MaxNum", &AiAdPanel::MaxNum)
      .field("UnitDis", &AiAdPanel::UnitDis);
}

void AiAdIcon::Describe(eng::TypeBuilder<AiAdIcon>& t) {
  t.field("_Empty", &AiAdIcon::_Empty).field("_Loading", &AiAdIcon::_Loading);
}

void AiAdPanel::Start() { StartRoutine(AdTopShow()); }

void AiAdPanel::OnWideScreen() { Detection::PlaceOnWideScreen(_Ad.get(), {240, -61.1f, 0}); }

// General mode takes one list for all apps and removes this app from it. Otherwise the lists come
// from the units whose AppID is this app's own, one after another if there are several. Fixed
// lists keep the catalogue's order, the others are shuffled. The result may be empty or longer
// than the strip needs.
std::vector<int> AiAdPanel::ChooseAppIds(const AiAdMessage& m, int ownAppId, ChannelFamily family) {
  std::vector<int> ids;
  if (m._GeneralMode) {
    bool fixed = m._GeneralAdType != 0;
    ids = fixed ? m._GeneralFixedAdList : m._GeneralSmartAdList;
    RemoveId(ids, ownAppId);
    if (!fixed) ShuffleToFront(ids, int(ids.size()));
    return ids;
  }
  bool fixed = m.Type != 0;
  for (const AdUnitMessage& unit : m.ADUnitMessages) {
    if (unit.AppID != ownAppId) continue;
    // The ft:: is needed: the member UnitList hides the free function of that name here.
    std::vector<int> list = ft::UnitList(unit, family, fixed);
    if (!fixed) ShuffleToFront(list, int(list.size()));
    ids.insert(ids.end(), list.begin(), list.end());
  }
  return ids;
}

eng::Routine AiAdPanel::AdTopShow() {
  OnWideScreen();
  if (eng::Application::internetReachability() == eng::NetworkReachability::NotReachable) co_return;
  MgrData* data = App::GetData(*this);
  if (!data) co_return;
  AdUrl = data->GetAdTopServerRoot();
  co_await eng::WaitSeconds{0.1f};
  std::string address = AdUrl + "AdTopConfig.json";
  auto req = eng::WebRequest::Get(address);
  req->timeoutSeconds = AdServers::Get()->_AdTimeout;
  co_await req->Send();
  if (req->error().empty()) {
    std::string error;
    _AiAdMessage = ReadAiAdMessage(req->text(), error);
    if (!_AiAdMessage) eng::Log::Warning(error + " (" + address + ")");
  } else {
    eng::Log::Warning(req->error() + ":" + address);
  }
  eng::Log::Info("AIAD :" + address);
  // Reached with no message after a failed request as well as after unreadable text.
  if (!_AiAdMessage) co_return;

  MaxNum = _AiAdMessage->MaxNum;
  if (_BG)
    if (auto* bg = _BG->GetComponent<eng::UIWidget>()) {
      // Channels are scaled from 0-255 to 0-1, so 255 becomes 1.0 and 51 becomes 0.2.
      const AdColor& c = _AiAdMessage->BGColor;
      bg->color = eng::Color{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
    }
  appIds = ChooseAppIds(*_AiAdMessage, CurrentAppID(), CurrentFamily());
  // This also guards the loop below, which reads appIds[0] to appIds[MaxNum - 1].
  if (int(appIds.size()) < MaxNum) co_return;
  for (int i = 0; i < MaxNum; ++i)
    for (const AdUnitMessage& unit : _AiAdMessage->ADUnitMessages)
      if (unit.AppID == appIds[i]) UnitList.push_back(unit);
  eng::Log::Info("AIAD :" + std::to_string(UnitList.size()));
  // The join above can yield fewer units than MaxNum when an id has no unit, or more when an AppID
  // occurs twice. With MaxNum 4 and four matches the strip stays hidden too.
  if (UnitList.size() != 3 || _Icons.size() < 3) co_return;
  for (int i = 0; i < 3; ++i)
    if (_Icons[i])
      if (auto* icon = _Icons[i]->GetComponent<AiAdIcon>()) icon->Show(UnitList[i]);
  shown_ = true;
  if (_TweenPosition)
    if (auto* tween = _TweenPosition->GetComponent<eng::TweenPosition>()) {
      tween->setEnabled(true);
      tween->PlayForward();
    }
  co_await eng::WaitSeconds{1.5f};
  StartRoutine(IE_ShakeAni());
}

// Runs without end. With three icons a round takes 3 * 0.6 + 2 = 3.8 seconds. The final wait also
// keeps the loop yielding when _Icons is empty.
eng::Routine AiAdPanel::IE_ShakeAni() {
  for (;;) {
    for (auto& obj : _Icons) {
      if (obj)
        if (auto* icon = obj->GetComponent<AiAdIcon>()) icon->Shake();
      co_await eng::WaitSeconds{0.6f};
    }
    co_await eng::WaitSeconds{2};
  }
}

void AiAdIcon::Show(const AdUnitMessage& unit) {
  unit_ = unit;
  StartRoutine(PictureRoutine());
}

void AiAdIcon::Shake() {
  if (_Empty) return;
  if (auto* animator = GetComponent<eng::Animator>()) animator->Play("Rotetion");
}

eng::Routine AiAdIcon::PictureRoutine() {
  std::string picture = unit_->iconName + ".png";
  // The address is worked out once, so retries ask the same place.
  std::string address = PictureAddress("AIAD/Texture/", AiAdPanel::AdUrl, picture);
  std::shared_ptr<eng::Texture2D> texture;
  std::string error;
  // The first attempt and up to three retries; a picture that never comes stays a placeholder.
  for (;;) {
    co_await LoadPicture(picture, address, &texture, &error);
    if (texture) break;
    eng::Log::Warning(error);
    if (++retryCount_ > 3) co_return;
  }
  // Reuses the object's texture widget if it has one, so a second is not stacked on it.
  eng::UITexture* widget = GetComponent<eng::UITexture>();
  if (!widget) widget = gameObject()->AddComponent<eng::UITexture>();
  widget->SetTexture(texture);
  widget->width = widget->height = 82;
  if (auto* box = GetComponent<eng::UIBoxCollider>()) box->size = {82, 82};
  if (_Empty) eng::Object::Destroy(_Empty.get());
  if (_Loading) eng::Object::Destroy(_Loading.get());
  // Clearing the references at once lets hasPicture, Shake and OnTouched see the new state without
  // waiting for the objects to go.
  _Empty.reset();
  _Loading.reset();
  // The click handler is added only after the picture has arrived, so a placeholder has none from
  // here.
  eng::UIEventListener::Get(gameObject())->onClick.Add(this, [this](eng::Object*) { OnTouched(); });
}

void AiAdIcon::OnTouched() {
  if (!unit_ || _Loading) return;
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayMultAudio("button_press");
  OpenStorePage(StoreAddress(*unit_, CurrentFamily()));
}

}  // namespace ft
