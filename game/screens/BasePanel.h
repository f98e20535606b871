#pragma once
// Base of every screen: its object fades in over 0.5 s when it opens and out when it closes.
// Screens attach their button handlers when they open and take them away when they close,
// through AttachClick / AttachValueChanged and DetachHandlers: closing takes away only the
// handlers that this panel attached (a tap-sound handler that another component put on the same
// button stays), and opening an already open panel again does not attach its handlers twice.

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/screens/UIState.h"

namespace game {

class BasePanel : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  UIState State() const { return _state; }
  void SetState(UIState state) { _state = state; }

  // Authored; nothing reads it.
  engine::Handle<engine::ui::RectTransform> Rect;
  // Authored; when left empty, the canvas group on the panel's own object.
  engine::Handle<engine::ui::CanvasGroup> CanvasGroup;
  // True from the end of an opening fade to the end of a closing fade.
  bool IsOpen = false;
  // Nothing raises or reads it.
  engine::Event<> OnCall;

  // Fades out, clears IsOpen and deactivates the object; runs on a closed panel too.
  virtual engine::Task<> Close();
  // Does nothing on a panel whose object is already active; otherwise logs, activates, fades in
  // and sets IsOpen.
  virtual engine::Task<> Open();

 protected:
  // Attaches a handler to a button's clicks, unless this panel already has it attached there.
  void AttachClick(engine::ui::Button* button, engine::Listener<void()> handler);
  // Attaches a handler to a slider's value changes, unless this panel already has it attached there.
  void AttachValueChanged(engine::ui::Slider* slider, engine::Listener<void(float)> handler);
  // Takes away every handler this panel attached, and nothing else.
  void DetachHandlers();
  // Whether the panel takes the pointer (its canvas group blocks raycasts) or lets it through.
  void SetTakesPointer(bool takes);

 private:
  struct Attached {
    engine::Handle<engine::Component> widget;
    engine::ListenerKey key;
    std::function<void()> detach;
  };
  bool IsAttached(const engine::Component* widget, const engine::ListenerKey& key) const;
  engine::ui::CanvasGroup* Group();

  UIState _state = UIState::Menu;
  std::vector<Attached> _attached;
};

}  // namespace game
