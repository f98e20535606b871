/*
 * Plays the loading bar and then requests the in-game panel. The base opening is awaited first and
 * the bar's growth second, so the request goes out only after both.
 */
#include "game/screens/LoadingScreen.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/screens/UIStateMachine.h"

namespace game {

engine::Vec2 LoadingScreen::Size() const {
  const engine::ui::RectTransform* fill = _filledImage.Get();
  return fill != nullptr ? fill->SizeDelta() : engine::Vec2{};
}

engine::Task<> LoadingScreen::Open() {
  engine::Handle<LoadingScreen> self(this);
  engine::Task<> base = BasePanel::Open();
  co_await base;
  LoadingScreen* screen = self.Get();
  if (screen == nullptr) co_return;
  if (engine::ui::RectTransform* fill = screen->_filledImage.Get()) {
    screen->DefaultSize = screen->Size();
    // Only the width is cleared: a fill authored at 600 by 40 drops to 0 by 40, then grows back to
    // 600 by 40.
    fill->SetSizeDelta({0.0f, screen->DefaultSize.y});
    engine::tween::Tween grow = engine::tween::Resize(fill, screen->DefaultSize, screen->_duration);
    co_await grow;
    // The screen may have been destroyed while the bar grew; then nothing is requested.
    screen = self.Get();
    if (screen == nullptr) co_return;
  } else {
    // Without its bar the screen would wait for good; the game goes on.
    engine::Log::Error("LoadingScreen on " + screen->Owner().Path() + ": _filledImage is not set; no bar to fill");
  }
  UIStateMachine::Request(UIState::Game, false);
}

}  // namespace game
