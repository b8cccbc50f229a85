#pragma once
// The strip of three app icons at the top of a screen, chosen for this app by the icon
// catalogue. It reads the catalogue from the server every time it starts, shows exactly
// three icons or stays hidden, and wobbles them one after another for as long as it lives.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/promotion/AdCatalog.h"

namespace ft {

class AiAdPanel : public eng::Component {
  FT_COMPONENT(AiAdPanel, eng::Component)
 public:
  static std::string AdUrl;

  eng::Ref<eng::Object> _Ad;
  std::vector<eng::Ref<eng::Object>> _Icons;  // objects with an AiAdIcon, three on the template
  eng::Ref<eng::Object> _BG;
  std::optional<AiAdMessage> _AiAdMessage;
  eng::Ref<eng::Object> _TweenPosition;  // its TweenPosition slides the strip in
  std::vector<int> appIds;
  std::vector<AdUnitMessage> UnitList;
  int MaxNum = 0;
  int UnitDis = 110;

  /// The identifiers the strip advertises, in order, by the catalogue's rules (before trimming).
  static std::vector<int> ChooseAppIds(const AiAdMessage& m, int ownAppId, ChannelFamily family);
  bool isShown() const { return shown_; }

  void Start() override;

  static void Describe(eng::TypeBuilder<AiAdPanel>& t);

 private:
  eng::Routine AdTopShow();
  eng::Routine IE_ShakeAni();
  void OnWideScreen();
  bool shown_ = false;
};

class AiAdIcon : public eng::Component {
  FT_COMPONENT(AiAdIcon, eng::Component)
 public:
  eng::Ref<eng::Object> _Empty;
  eng::Ref<eng::Object> _Loading;

  void Show(const AdUnitMessage& unit);
  /// Wobbles the icon once its picture is there.
  void Shake();
  bool hasPicture() const { return unit_ && !_Empty; }
  const std::optional<AdUnitMessage>& unit() const { return unit_; }

  static void Describe(eng::TypeBuilder<AiAdIcon>& t);

 private:
  eng::Routine PictureRoutine();
  void OnTouched();
  std::optional<AdUnitMessage> unit_;
  int retryCount_ = 0;
};

}  // namespace ft
