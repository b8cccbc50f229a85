#pragma once
// The promotion panel: a strip of large posters and a grid of app icons with captions,
// from the catalogue the promotion button fetched. Touch gestures of the game are off while
// it is open; the close button restores them and lets the button cycle again.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "src/promotion/AdCatalog.h"

namespace ft {

class AdButton;

class AdView : public eng::Component {
  FT_COMPONENT(AdView, eng::Component)
 public:
  // Shared for the whole run.
  static std::string AdUrlRoot;
  static std::optional<AdMessage> Message;
  static int _MaxNum, _PosterMaxNum;
  static std::vector<int> RandomList, RandomPosterList;

  eng::Ref<eng::Object> _Root;
  eng::TemplatePtr _AdItem;
  eng::TemplatePtr _AdPoster;
  eng::Ref<eng::Object> _Close;
  eng::Ref<eng::Object> _MoveView;    // the icon grid, in a clipping panel
  eng::Ref<eng::Object> _PosterMove;  // the poster strip
  eng::Ref<eng::Object> _BG;
  eng::Ref<eng::Object> _Down;      // footer below the grid
  eng::Ref<eng::Object> _AdButton;  // the button that opened the panel

  const std::vector<eng::Ref<eng::Object>>& posters() const;
  const std::vector<eng::Ref<eng::Object>>& icons() const { return icons_; }

  void Start() override;

  static void Describe(eng::TypeBuilder<AdView>& t);

 private:
  eng::Routine ShowPosters(std::vector<int> ids);
  eng::Routine ShowIcons(std::vector<int> ids);
  void OnClose();
  eng::Routine CloseRoutine();
  float GridClipOffsetY() const;

  static constexpr float kPosterSpacing = 570;
  static constexpr float kGridX = -310, kGridY = -345;
  static constexpr float kCellW = 122, kCellH = 128;
  std::vector<eng::Ref<eng::Object>> icons_;
  bool closing_ = false;
};

}  // namespace ft
