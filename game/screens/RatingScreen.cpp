#include "game/screens/RatingScreen.h"

#include "game/screens/UIStateMachine.h"

namespace game {

engine::Task<> RatingScreen::Open() {
  AttachClick(_return.Get(), engine::Bind(this, &RatingScreen::OnReturn));
  engine::Task<> base = BasePanel::Open();
  co_await base;
}

engine::Task<> RatingScreen::Close() {
  DetachHandlers();
  engine::Task<> base = BasePanel::Close();
  co_await base;
}

void RatingScreen::OnReturn() {
  // Decided at each tap: the end screen's own flag, whatever its parents' state.
  const engine::GameObject* end = _endScreen.Get();
  const UIState back = end != nullptr && end->ActiveSelf() ? UIState::End : UIState::Game;
  UIStateMachine::Request(back, false);
}

}  // namespace game
