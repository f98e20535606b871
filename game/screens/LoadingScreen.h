#pragma once
// The first panel of every run: it fades in, fills its bar over _duration seconds, then asks for
// the in-game panel (a plain request). The state machine closes it as the first step of that
// request; it has no closing of its own.

#include "engine/core/Math.h"
#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BasePanel.h"

namespace game {

class LoadingScreen : public BasePanel {
 public:
  // Seconds the bar takes to fill; 0 fills it at once.
  float _duration = 3.0f;
  // The bar's fill, whose width grows from 0. Its size is its size delta, so anchor it at a point
  // (its left edge, pivot x 0) rather than stretching it.
  engine::Handle<engine::ui::RectTransform> _filledImage;
  // The fill's authored size, taken at each opening.
  engine::Vec2 DefaultSize{};

  engine::Task<> Open() override;

 private:
  engine::Vec2 Size() const;
};

}  // namespace game
