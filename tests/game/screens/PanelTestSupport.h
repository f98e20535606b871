#pragma once
// A panel for tests: it wires one button when it opens and unwires it when it closes, as the
// game's screens do, and counts the clicks it gets.

#include <string>

#include "engine/scene/GameObject.h"
#include "game/screens/BasePanel.h"
#include "support/UiBuilder.h"

namespace testsupport {

class WiredPanel : public game::BasePanel {
 public:
  engine::Handle<engine::ui::Button> button;
  int clicks = 0;
  int opens = 0;

  engine::Task<> Open() override {
    ++opens;
    AttachClick(button.Get(), engine::Bind(this, &WiredPanel::OnButton));
    engine::Task<> base = BasePanel::Open();
    co_await base;
  }
  engine::Task<> Close() override {
    DetachHandlers();
    engine::Task<> base = BasePanel::Close();
    co_await base;
  }

 private:
  void OnButton() { ++clicks; }
};

// An inactive full-screen panel with a canvas group at alpha 0 and one button.
template <typename Panel = WiredPanel>
Panel* MakePanel(engine::Engine& e, engine::GameObject* canvas, const std::string& name, game::UIState state) {
  engine::GameObject* o = MakeFullScreen(e, canvas, name);
  o->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);
  AddImage(o, {1, 1, 1, 1});
  engine::ui::Button* b = MakeButton(e, o, name + "Button", 540, 200);
  auto* panel = o->AddComponent<Panel>();
  panel->SetState(state);
  if constexpr (requires { panel->button; }) panel->button = b;
  o->SetActive(false);
  return panel;
}

// Frames a 0.5 s fade takes to complete, counted from the frame that started it.
inline constexpr int kFadeFrames = 25;

}  // namespace testsupport
