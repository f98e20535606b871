/*
 * Computes a rectangle's size from a width-to-height ratio, using either one of its own sides or
 * its parent's size; both setters store their value and then run Apply, which does nothing while
 * the component is inactive.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void AspectRatioFitter::SetAspectRatio(float widthOverHeight) {
  // Written as a negation so that NaN is refused too.
  if (!(widthOverHeight > 0.0f)) {
    Log::Warning(StrCat("AspectRatioFitter on ", Owner().Path(), ": ratio ", widthOverHeight, " ignored, must be > 0"));
    return;
  }
  ratio_ = widthOverHeight;
  Apply();
}

void AspectRatioFitter::SetMode(Mode mode) {
  mode_ = mode;
  Apply();
}

void AspectRatioFitter::Apply() {
  if (!IsActiveAndEnabled()) return;
  auto* rt = Owner().GetComponent<RectTransform>();
  if (rt == nullptr) return;
  const Vec2 size = rt->RectSize();
  switch (mode_) {
    case Mode::WidthControlsHeight:
      rt->SetRectSize({size.x, size.x / ratio_});
      break;
    case Mode::HeightControlsWidth:
      rt->SetRectSize({size.y * ratio_, size.y});
      break;
    case Mode::FitInParent: {
      // The largest rectangle of the ratio that fits the parent, centred on the anchors.
      RectTransform* parent = rt->ParentRect();
      if (parent == nullptr) return;
      const Vec2 ps = parent->RectSize();
      if (ps.x <= 0.0f || ps.y <= 0.0f) return;
      // A parent of 400 by 300 with ratio 1 first gives 400 by 400, which is too tall, so the
      // height decides: 300 by 300.
      Vec2 fit{ps.x, ps.x / ratio_};
      if (fit.y > ps.y) fit = {ps.y * ratio_, ps.y};
      rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rt->SetAnchoredPosition({});
      rt->SetSizeDelta(fit);
      break;
    }
  }
}

}  // namespace engine::ui
