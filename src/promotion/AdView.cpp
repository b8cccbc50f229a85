/*
 * Fills the promotion panel from the static catalogue Message and takes it down again. Start picks
 * the poster and icon ids, then runs ShowPosters and ShowIcons side by side; both join ids to
 * catalogue entries by AppID and create tiles with short pauses in between. Message and the random
 * lists are static, so they must be filled before Start, or the panel stays empty. OnClose plays
 * the feedback and hands over to CloseRoutine, which wakes the button, turns gestures back on and
 * destroys the view.
 */
#include "src/promotion/AdView.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/input/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "src/core/App.h"
#include "src/core/MgrPrefab.h"
#include "src/core/MgrTool.h"
#include "src/promotion/AdButton.h"
#include "src/promotion/AdItem.h"
#include "src/promotion/AdServers.h"
#include "src/promotion/AdSupport.h"
#include "src/screens/Detection.h"
#include "src/promotion/PosterMove.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(AdView)

std::string AdView::AdUrlRoot;
std::optional<AdMessage> AdView::Message;
int AdView::_MaxNum = 0;
int AdView::_PosterMaxNum = 0;
std::vector<int> AdView::RandomList;
std::vector<int> AdView::RandomPosterList;

void AdView::Describe(eng::TypeBuilder<AdView>& t) {
  t.field("_Root", &AdView::_Root)
      .field("_AdItem", &AdView::_AdItem)
      .field("_AdPoster", &AdView::_AdPoster)
      .field("_Close", &AdView::_Close)
      .field("_MoveView", &AdView::_MoveView)
      .field("_PosterMove", &AdView::_PosterMove)
      .field("_BG", &AdView::_BG)
      .field("_Down", &AdView::_Down)
      .field("_AdButton", &AdView::_AdButton);
}

namespace {
// posters() returns a reference, so its empty result needs an object that outlives the call.
const std::vector<eng::Ref<eng::Object>> kNoPosters;
}

const std::vector<eng::Ref<eng::Object>>& AdView::posters() const {
  if (_PosterMove)
    if (auto* strip = _PosterMove->GetComponent<PosterMove>()) return strip->_PosterLists;
  return kNoPosters;
}

float AdView::GridClipOffsetY() const {
  if (_MoveView)
    if (auto* panel = _MoveView->GetComponent<eng::UIPanel>()) return panel->clipOffset.y;
  return 0;
}

void AdView::Start() {
  if (MgrTool* tool = App::GetTool(*this)) tool->DisableGestures(true);
  Detection::ShiftForWideScreen(_Close.get(), DetectionKind::AdClose);
  std::vector<int> posterIds, iconIds;
  // A non-zero Type uses the lists already drawn into the static members; zero uses the
  // catalogue's own lists, the icons by channel family. Without a catalogue both lists stay empty.
  if (Message) {
    if (Message->Type != 0) {
      posterIds = RandomPosterList;
      iconIds = RandomList;
    } else {
      posterIds = Message->PosterList;
      iconIds = IconList(*Message, CurrentFamily());
    }
  }
  if (_Close) {
    auto& click = eng::UIEventListener::Get(_Close.get())->onClick;
    // Clear drops handlers already on the close object, so a click runs just this one.
    click.Clear();
    click.Add(this, [this](eng::Object*) { OnClose(); });
  }
  if (_Down) _Down->transform().setLocalPosition({0, 1 - GridClipOffsetY(), 0});
  StartRoutine(ShowPosters(std::move(posterIds)));
  StartRoutine(ShowIcons(std::move(iconIds)));
}

// ids is taken by value because the routine outlives Start's local lists across its waits.
eng::Routine AdView::ShowPosters(std::vector<int> ids) {
  eng::Log::Info("poster" + std::to_string(ids.size()));
  int own = CurrentAppID();
  RemoveId(ids, own);
  if (Message && int(ids.size()) > Message->PosterNum) ids.pop_back();
  PosterMove* strip = _PosterMove ? _PosterMove->GetComponent<PosterMove>() : nullptr;
  if (!strip || !_AdPoster || !Message) co_return;
  for (int k = 0; k < int(ids.size()); ++k) {
    for (const AdItemMessage& item : Message->ADItemMessages) {
      if (item.AppID != ids[k]) continue;
      eng::Object* poster = eng::Instantiate(*_AdPoster, _PosterMove.get());
      if (!poster) continue;
      if (auto* tile = poster->GetComponent<AdPoster>()) tile->Show(item);
      strip->_PosterLists.emplace_back(poster);
      // Posters fan out from the centre: k = 0 sits at 0, k = 1 at -570, k = 2 at 570, k = 3 at
      // -1140. The place follows k, so an id without a catalogue entry leaves a gap.
      float step = kPosterSpacing * std::ceil(k / 2.0f);
      poster->transform().setLocalPosition({k % 2 ? -step : step, -145, 0});
      co_await eng::WaitRealSeconds{0.1f};
    }
  }
}

eng::Routine AdView::ShowIcons(std::vector<int> ids) {
  if (!_MoveView || !_AdItem || !Message) co_return;
  int own = CurrentAppID();
  int n = 0;
  for (int id : ids) {
    if (id == own) continue;
    for (const AdItemMessage& item : Message->ADItemMessages) {
      if (item.AppID != id) continue;
      eng::Object* icon = eng::Instantiate(*_AdItem, _MoveView.get());
      if (!icon) continue;
      if (auto* tile = icon->GetComponent<AdItem>()) tile->Show(item);
      // Six icons to a row. Here n counts tiles created, so skipped ids leave no hole: n = 7 lands
      // at x = -310 + 122 = -188, y = -345 - 128 = -473.
      icon->transform().setLocalPosition({kGridX + kCellW * (n % 6), kGridY - kCellH * (n / 6), 0});
      icons_.emplace_back(icon);
      ++n;
      co_await eng::WaitRealSeconds{0.06f};
    }
  }
  if (_Down && n > 0) {
    // Using n - 1 keeps a full row from counting as a new one: 6 icons give lastRow 0. With 8
    // icons lastRow is 1 and d is -345 - 256 - 10 = -611.
    int lastRow = (n - 1) / 6;
    float d = kGridY - (lastRow + 1) * kCellH - 10;
    float offset = GridClipOffsetY();
    _Down->transform().setLocalPosition({0, offset < -d ? d + 1 : 1 - offset, 0});
  }
}

void AdView::OnClose() {
  // A second click during the half-second wait would otherwise start another CloseRoutine.
  if (closing_) return;
  closing_ = true;
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayMultAudio("button_press");
  if (MgrTool* tool = App::GetTool(*this)) tool->PopSmall(_Close.get());
  StartRoutine(CloseRoutine());
}

eng::Routine AdView::CloseRoutine() {
  co_await eng::WaitRealSeconds{0.5f};
  // A looping button just gets its isShow flag back; the other kind is told to fetch again.
  if (_AdButton)
    if (auto* button = _AdButton->GetComponent<AdButton>()) {
      if (button->_LoopShow)
        button->isShow = true;
      else
        button->Refetch();
    }
  MgrTool* tool = App::GetTool(*this);
  if (!tool) {
    eng::Object::Destroy(gameObject());  // deferred to the end of the frame all the same
    co_return;
  }
  tool->EnableGestures(true);
  // Not from inside the panel's own routine: at the end of the frame.
  tool->CallAtEndOfFrame([view = eng::Ref<eng::Object>(gameObject())] {
    // The reference is checked again because the view may be gone by the time the callback runs.
    if (!view) return;
    if (MgrPrefab* prefabs = App::GetPrefab("AdView"))
      prefabs->DestroyView(view.get(), 0);
    else
      eng::Object::Destroy(view.get());
  });
}

}  // namespace ft
