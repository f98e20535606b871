#pragma once
// The tweens the game uses, each from the property's current value to an end value over seconds
// of scaled game time. All are awaitable through the returned Tween.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
class GameObject;
namespace ui {
class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;
}  // namespace ui
}  // namespace engine

namespace engine::tween {

Tween FadeAlpha(ui::CanvasGroup* group, float to, float seconds, Ease ease = kDefaultEase);
Tween FadeAlpha(ui::Graphic* graphic, float to, float seconds, Ease ease = kDefaultEase);
Tween MoveAnchored(ui::RectTransform* rect, Vec2 to, float seconds, Ease ease = kDefaultEase);
// The size delta of the rectangle.
Tween Resize(ui::RectTransform* rect, Vec2 to, float seconds, Ease ease = kDefaultEase);
// The same local scale on x, y and z.
Tween ScaleUniform(GameObject* object, float to, float seconds, Ease ease = kDefaultEase);
Tween SliderValue(ui::Slider* slider, float to, float seconds, Ease ease = kDefaultEase);

}  // namespace engine::tween
