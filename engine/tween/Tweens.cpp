/*
 * Makes tweens that carry one property of a UI or scene object from its present value to a given
 * end. Each public function hands Start a getter and a setter; Start reads the starting value once
 * and registers a step that writes the blended value. TweenSystem then calls that step with eased
 * progress until the time is up or the target is gone.
 */
#include "engine/tween/Tweens.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::tween {
namespace {

// With OutBack t can pass 1, and the result then passes b: from 0 to 10, a t of 1.1 gives 11.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }

// Starts a tween on a scene object's property; the start value is read now.
template <typename T, typename Value, typename Get, typename Set>
Tween Start(T* target, Value to, float seconds, Ease ease, Get get, Set set, const char* what) {
  Engine* engine = Engine::TryCurrent();
  if (target == nullptr || engine == nullptr) {
    Log::Error(std::string("Tween ") + what + ": no target or no running engine");
    // An empty Tween is neither playing nor complete, and awaiting it gives false at once.
    return Tween();
  }
  Handle<T> handle(target);
  const Value from = get(*target);
  return TweenSystem::Of(*engine).Add(
      [handle, from, to, set](float t) {
        T* live = handle.Get();
        // False makes TweenSystem end the tween as not completed; the handle is asked at each step
        // because the target may be destroyed between frames.
        if (live == nullptr) return false;
        set(*live, Lerp(from, to, t));
        return true;
      },
      seconds, ease);
}

}  // namespace

Tween FadeAlpha(ui::CanvasGroup* group, float to, float seconds, Ease ease) {
  return Start(
      group, to, seconds, ease, [](ui::CanvasGroup& g) { return g.Alpha(); },
      [](ui::CanvasGroup& g, float v) { g.SetAlpha(v); }, "FadeAlpha");
}

Tween FadeAlpha(ui::Graphic* graphic, float to, float seconds, Ease ease) {
  return Start(
      graphic, to, seconds, ease, [](ui::Graphic& g) { return g.Alpha(); },
      [](ui::Graphic& g, float v) { g.SetAlpha(v); }, "FadeAlpha");
}

Tween MoveAnchored(ui::RectTransform* rect, Vec2 to, float seconds, Ease ease) {
  return Start(
      rect, to, seconds, ease, [](ui::RectTransform& r) { return r.AnchoredPosition(); },
      [](ui::RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); }, "MoveAnchored");
}

Tween Resize(ui::RectTransform* rect, Vec2 to, float seconds, Ease ease) {
  return Start(
      rect, to, seconds, ease, [](ui::RectTransform& r) { return r.SizeDelta(); },
      [](ui::RectTransform& r, Vec2 v) { r.SetSizeDelta(v); }, "Resize");
}

Tween ScaleUniform(GameObject* object, float to, float seconds, Ease ease) {
  // Only x is read as the start: from (2, 1, 1) to 3, an eased progress of 0.5 writes 2.5 to all
  // three axes.
  return Start(
      object, to, seconds, ease, [](GameObject& o) { return o.GetTransform().LocalScale().x; },
      [](GameObject& o, float v) { o.GetTransform().SetLocalScale({v, v, v}); }, "ScaleUniform");
}

Tween SliderValue(ui::Slider* slider, float to, float seconds, Ease ease) {
  return Start(
      slider, to, seconds, ease, [](ui::Slider& s) { return s.Value(); }, [](ui::Slider& s, float v) { s.SetValue(v); },
      "SliderValue");
}

}  // namespace engine::tween
