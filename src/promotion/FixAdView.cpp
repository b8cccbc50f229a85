#include "src/promotion/FixAdView.h"

#include "engine/core/Describe.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace ft {

void FixAdView::Describe(eng::TypeBuilder<FixAdView>& t) { t.field("m_TitleHeight", &FixAdView::m_TitleHeight); }
FT_REGISTER_COMPONENT(FixAdView)

void FixAdView::Start() {
  eng::UIPanel* panel = GetComponent<eng::UIPanel>();
  eng::UIRoot* root = eng::UIRoot::Find();
  if (!panel || !root) return;
  // The UI root keeps the reference height on wide screens, so the visible height in
  // virtual pixels is the root's, not the screen's width-scaled height.
  float h = root->virtualSize().y;
  panel->clipOffset = {0, -h / 2 - m_TitleHeight / 2};
  panel->clipSize = {2000, h - m_TitleHeight};
}

}  // namespace ft
