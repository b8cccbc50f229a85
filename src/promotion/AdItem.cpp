/*
 * Shows one app as a tile: fetches its picture, swaps it in for the placeholder and opens the
 * store page on a touch. Show() stores the item, lets the subclass prepare itself through
 * OnShown(), then starts the routine that loads the picture and ends in Present(). The subclasses
 * supply the picture's name and size and whether the touch area follows that size. The item must
 * be stored first, since those overrides read it without testing for it.
 */
#include "src/promotion/AdItem.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/input/UIBoxCollider.h"
#include "engine/input/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/core/App.h"
#include "src/promotion/AdSupport.h"
#include "src/promotion/AdView.h"
#include "src/promotion/PosterMove.h"
#include "src/services/MgrAudio.h"

namespace ft {

FT_REGISTER_COMPONENT(AdTile)
FT_REGISTER_COMPONENT(AdItem)
FT_REGISTER_COMPONENT(AdPoster)

void AdTile::Describe(eng::TypeBuilder<AdTile>& t) {
  t.field("_Empty", &AdTile::_Empty).field("_Loading", &AdTile::_Loading);
}

void AdItem::Describe(eng::TypeBuilder<AdItem>& t) { t.field("_IconName", &AdItem::_IconName); }

void AdTile::Show(const AdItemMessage& item) {
  item_ = item;
  OnShown();
  StartRoutine(PictureRoutine());
}

eng::Routine AdTile::PictureRoutine() {
  std::string picture = PictureName();
  // Chosen once before the loop, so all attempts go to the same place, be it cache or server.
  std::string address = PictureAddress("AD/Texture/", AdView::AdUrlRoot, picture);
  // The first attempt and up to three retries; a picture that never comes stays a placeholder.
  for (;;) {
    co_await LoadPicture(picture, address, &texture_, &error_);
    if (texture_) break;
    eng::Log::Warning(error_);
    // Counts failures: the first three lead to another attempt, the fourth leaves the routine
    // without calling Present().
    if (++retryCount_ > 3) co_return;
  }
  Present();
}

// Runs only once the texture is there. The click handler is added here, so a tile still showing
// its placeholder does not react to touches.
void AdTile::Present() {
  eng::UITexture* widget = GetComponent<eng::UITexture>();
  if (!widget) widget = gameObject()->AddComponent<eng::UITexture>();
  widget->SetTexture(texture_);
  eng::Vec2 size = PictureSize();
  widget->width = size.x;
  widget->height = size.y;
  // An icon's touch box becomes 100 x 100 like its picture; a poster keeps the box it came with.
  if (SizesTouchArea())
    if (auto* box = GetComponent<eng::UIBoxCollider>()) box->size = size;
  if (_Empty) eng::Object::Destroy(_Empty.get());
  if (_Loading) eng::Object::Destroy(_Loading.get());
  // Cleared as well as destroyed, because hasPicture() and OnTouched() take a set _Loading to mean
  // that the picture is still on its way.
  _Empty.reset();
  _Loading.reset();
  eng::UIEventListener::Get(gameObject())->onClick.Add(this, [this](eng::Object*) { OnTouched(); });
}

void AdTile::OnTouched() {
  if (!item_ || _Loading) return;
  if (MgrAudio* audio = App::GetAudio(*this)) audio->PlayMultAudio("button_press");
  OpenStorePage(StoreAddress(*item_, CurrentFamily()));
}

void AdItem::OnShown() {
  // The caption label is optional; without it the icon still loads its picture.
  if (!_IconName) return;
  if (auto* label = _IconName->GetComponent<eng::UILabel>())
    label->text = IsChineseLanguage() ? item_->IconChineseName : item_->IconEnglishName;
}

void AdPoster::OnShown() {
  // A sideways swipe over a poster turns the strip.
  eng::UIEventListener::Get(gameObject())->onDrag.Add(this, [this](eng::Object*, eng::Vec2 delta) {
    PosterMove* strip = gameObject()->GetComponentInParent<PosterMove>();
    // Ignores drags while the strip is moving, so the many drag events of one swipe do not queue
    // up further steps.
    if (!strip || strip->isMove) return;
    // `delta` belongs to one drag event: +25 steps back, -25 steps forward, and anything from -20
    // to 20 does nothing.
    if (delta.x > 20)
      strip->Step(-1);
    else if (delta.x < -20)
      strip->Step(+1);
  });
}

}  // namespace ft
