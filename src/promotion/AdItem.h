#pragma once
// One app in the promotion panel: an icon with its caption in the grid (AdItem) or a large
// poster in the strip (AdPoster). Each fetches its picture (from the cache when there, up to
// three retries), replaces its placeholder with it, and opens the app's store page when touched.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"
#include "src/promotion/AdCatalog.h"

namespace ft {

class AdTile : public eng::Component {
  FT_COMPONENT(AdTile, eng::Component)
 public:
  eng::Ref<eng::Object> _Empty;    // placeholder picture
  eng::Ref<eng::Object> _Loading;  // loading indicator

  /// Remembers the item and starts fetching its picture.
  void Show(const AdItemMessage& item);
  bool hasItem() const { return item_.has_value(); }
  bool hasPicture() const { return !_Loading && item_ && texture_; }
  int retries() const { return retryCount_; }
  int appId() const { return item_ ? item_->AppID : 0; }

  static void Describe(eng::TypeBuilder<AdTile>& t);

 protected:
  virtual std::string PictureName() const = 0;
  virtual eng::Vec2 PictureSize() const = 0;
  virtual bool SizesTouchArea() const = 0;
  virtual void OnShown() {}
  void OnTouched();

  std::optional<AdItemMessage> item_;

 private:
  eng::Routine PictureRoutine();
  void Present();
  std::shared_ptr<eng::Texture2D> texture_;
  std::string error_;
  int retryCount_ = 0;
};

class AdItem : public AdTile {
  FT_COMPONENT(AdItem, AdTile)
 public:
  eng::Ref<eng::Object> _IconName;  // caption label

  static void Describe(eng::TypeBuilder<AdItem>& t);

 protected:
  std::string PictureName() const override { return item_->IconAdTexName + ".png"; }
  eng::Vec2 PictureSize() const override { return {100, 100}; }
  bool SizesTouchArea() const override { return true; }
  void OnShown() override;
};

class AdPoster : public AdTile {
  FT_COMPONENT(AdPoster, AdTile)
 public:
  static void Describe(eng::TypeBuilder<AdPoster>&) {}

 protected:
  std::string PictureName() const override { return item_->BigAdTexName + ".jpg"; }
  eng::Vec2 PictureSize() const override { return {556, 268}; }
  bool SizesTouchArea() const override { return false; }
  void OnShown() override;
};

}  // namespace ft
