#include "game/screens/BuyPopupScreen.h"

namespace game {

engine::Task<> BuyPopupScreen::Open() {
  AttachClick(_return.Get(), engine::Bind(this, &BuyPopupScreen::OnReturn));
  for (const BoostersDescription& entry : _boostersDescriptions) {
    if (entry.Type == _showingBooster) entry.On();
    else entry.Off();
  }
  AttachClick(_showReward.Get(), engine::Bind(this, &BuyPopupScreen::Reward));
  engine::Task<> base = BasePanel::Open();
  co_await base;
}

engine::Task<> BuyPopupScreen::Close() {
  DetachHandlers();
  engine::Task<> base = BasePanel::Close();
  co_await base;
}

void BuyPopupScreen::OnReturn() { Close().Forget(); }

// Earning a booster by a video is not part of the game yet.
void BuyPopupScreen::Reward() {}

}  // namespace game
