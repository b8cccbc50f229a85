/*
 * Touches the static type of the widget, panel, root and scroll view classes, which has to happen
 * before content that names them loads.
 */
#include "engine/ui/UIModule.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace eng {

void RegisterUITypes() {
  UILabel::StaticType();
  UIRoot::StaticType();
  UIScrollView::StaticType();
  UIDragScrollView::StaticType();
  UISprite::StaticType();
  UITexture::StaticType();
  UIWidget::StaticType();
  UIPanel::StaticType();
}

}  // namespace eng
