/*
 * Shows the coin balance and one category at a time while the shop is open. Open selects the Shop
 * tab, subscribes to two coin events and draws the balance; Close drops both subscriptions before
 * the base panel closes.
 */
#include "game/screens/ShopScreen.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/screens/UIStateMachine.h"
#include "game/wallet/CoinLabel.h"
#include "game/wallet/CoinsController.h"

namespace game {

void ShopScreen::Start() { OnShopOpened.Add(engine::Bind(this, &ShopScreen::CheckOpen)); }

bool ShopScreen::CheckOpen() { return IsOpen; }

engine::Task<> ShopScreen::Open() {
  SwichCategory(ShopCategory::Shop);
  // Opened again while open, the shop does not listen twice, so one closing stops all of it.
  const engine::Listener<void()> fromWallet = engine::Bind(this, &ShopScreen::UpdateCoinsFromWallet);
  if (!OnUpdateCoins.ContainsKey(fromWallet.Key())) OnUpdateCoins.Add(fromWallet);
  const engine::Listener<void(int)> toValue = engine::Bind(this, &ShopScreen::UpdateCoinsTo);
  if (!CoinsController::OnChangeValue.ContainsKey(toValue.Key())) CoinsController::OnChangeValue.Add(toValue);
  // The events report later changes only, so the current balance is drawn once here.
  UpdateCoins();
  AttachClick(_return.Get(), engine::Bind(this, &ShopScreen::ReturnToGame));
  engine::Task<> base = BasePanel::Open();
  co_await base;
}

engine::Task<> ShopScreen::Close() {
  // Removal relies on Bind giving the same key for the same object and method, so a newly made
  // listener finds the one added in Open.
  OnUpdateCoins.Remove(engine::Bind(this, &ShopScreen::UpdateCoinsFromWallet));
  CoinsController::OnChangeValue.Remove(engine::Bind(this, &ShopScreen::UpdateCoinsTo));
  DetachHandlers();
  engine::Task<> base = BasePanel::Close();
  co_await base;
}

void ShopScreen::ReturnToGame() {
  UIStateMachine::Request(UIState::Game, false);
}

// Buttons and scroll areas are matched by category and not by position, so the two lists may
// differ in order and length.
void ShopScreen::SwichCategory(ShopCategory shopCategory) {
  for (const engine::Handle<CategoryButton>& handle : _btns)
    if (CategoryButton* button = handle.Get()) button->ChangeState(button->Category() == shopCategory);
  for (const ScrollObj& scroll : _scrolls)
    if (engine::ui::ScrollRect* area = scroll.ScrollRect.Get()) area->Owner().SetActive(scroll.ShopCategory == shopCategory);
}

// Without a listener, or when it returns no balance, number stays empty and the label is still
// rewritten.
void ShopScreen::UpdateCoins() {
  std::string number;
  if (CoinsController::OngetCurrentValue.HasListener())
    if (std::optional<int> balance = CoinsController::OngetCurrentValue.Invoke()) number = std::to_string(*balance);
  if (engine::ui::TextLabel* label = _coins.Get()) label->SetText(CoinLabel::Text(number, " "));
}

void ShopScreen::UpdateCoins(int Value) {
  if (engine::ui::TextLabel* label = _coins.Get()) label->SetText(CoinLabel::Text(Value, " "));
}

}  // namespace game
