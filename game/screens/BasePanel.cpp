/*
 * Fades a panel in and out through its canvas group and keeps a list of the handlers the panel has
 * put on buttons and sliders. Each attach stores a closure that undoes it, so detaching means
 * running that list. Open and Close are coroutines that wait for a fade, so afterwards they reach
 * the panel only through a handle.
 */
#include "game/screens/BasePanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::ui::CanvasGroup* BasePanel::Group() {
  if (!CanvasGroup) CanvasGroup = Owner().GetComponent<engine::ui::CanvasGroup>();
  return CanvasGroup.Get();
}

engine::Task<> BasePanel::Open() {
  // Tests the object, not IsOpen, so a second call during the opening fade also returns here,
  // while IsOpen is still false.
  if (Owner().ActiveSelf()) co_return;
  engine::Log::Info("Open " + Owner().Name());
  engine::Handle<BasePanel> self(this);
  Owner().SetActive(true);
  engine::tween::Tween fade = engine::tween::FadeAlpha(Group(), 1.0f, kFadeSeconds);
  co_await fade;
  // The panel may be destroyed while the fade runs; the handle then gives null and no member is
  // touched.
  if (BasePanel* panel = self.Get()) panel->IsOpen = true;
}

engine::Task<> BasePanel::Close() {
  engine::Handle<BasePanel> self(this);
  engine::tween::Tween fade = engine::tween::FadeAlpha(Group(), 0.0f, kFadeSeconds);
  co_await fade;
  BasePanel* panel = self.Get();
  if (panel == nullptr) co_return;
  panel->IsOpen = false;
  panel->Owner().SetActive(false);
}

// Both widget and key must match, so one handler on two buttons counts as two attachments.
bool BasePanel::IsAttached(const engine::Component* widget, const engine::ListenerKey& key) const {
  return std::any_of(_attached.begin(), _attached.end(),
                     [&](const Attached& a) { return a.widget.Get() == widget && a.key == key; });
}

void BasePanel::AttachClick(engine::ui::Button* button, engine::Listener<void()> handler) {
  if (button == nullptr) {
    engine::Log::Error("Panel " + Owner().Name() + ": a button to wire is not set");
    return;
  }
  if (IsAttached(button, handler.Key())) return;
  engine::Handle<engine::ui::Button> target(button);
  // Taken before the move below, because the key and the detach closure still need the listener.
  engine::Listener<void()> copy = handler;
  button->OnClick().AddListener(std::move(handler));
  _attached.push_back({target, copy.Key(), [target, copy] {
                         if (engine::ui::Button* b = target.Get()) b->OnClick().RemoveListener(copy);
                       }});
}

void BasePanel::AttachValueChanged(engine::ui::Slider* slider, engine::Listener<void(float)> handler) {
  if (slider == nullptr) {
    engine::Log::Error("Panel " + Owner().Name() + ": a slider to wire is not set");
    return;
  }
  if (IsAttached(slider, handler.Key())) return;
  engine::Handle<engine::ui::Slider> target(slider);
  engine::Listener<void(float)> copy = handler;
  slider->OnValueChanged().AddListener(std::move(handler));
  _attached.push_back({target, copy.Key(), [target, copy] {
                         if (engine::ui::Slider* s = target.Get()) s->OnValueChanged().RemoveListener(copy);
                       }});
}

void BasePanel::SetTakesPointer(bool takes) {
  if (engine::ui::CanvasGroup* group = Group()) group->SetBlocksRaycasts(takes);
}

void BasePanel::DetachHandlers() {
  std::vector<Attached> attached;
  // The list is emptied before any closure runs, so a change to _attached meanwhile cannot upset
  // the loop.
  attached.swap(_attached);
  for (Attached& a : attached) a.detach();
}

}  // namespace game
