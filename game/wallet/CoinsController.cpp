/*
 * Keeps the coin balance in the save record. A change is computed in 64 bits, clamped, saved and
 * then announced with the new balance. Callers reach the wallet through static delegates, attached
 * at the end of Boot, whose handlers share the save controller taken there. Without one, the
 * balance reads 0, coins are not added and purchases are refused.
 */
#include "game/wallet/CoinsController.h"

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "game/save/SaveController.h"

namespace game {
namespace {

// The balance is a 32-bit field; sums are taken in 64 bits and stop at its ends.
int ClampBalance(std::int64_t value) {
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  // For example, 2147483000 plus 1000 passes the upper end of 2147483647, so 2147483647 is kept.
  if (value > kMax || value < kMin) {
    const std::int64_t clamped = value > kMax ? kMax : kMin;
    engine::Log::Warning(engine::StrCat("CoinsController: balance ", value, " is outside the 32-bit range; kept at ",
                                        clamped));
    return static_cast<int>(clamped);
  }
  return static_cast<int>(value);
}

}  // namespace

engine::Task<> CoinsController::Boot() {
  engine::Handle<CoinsController> self(this);
  engine::Task<> base = BaseBoot::Boot();
  co_await base;
  CoinsController* wallet = self.Get();
  if (wallet == nullptr) co_return;
  // Taken once, after the base boot and before the delegates are attached, so no call through them
  // finds it unset by order alone.
  wallet->_controller = SaveController::instance;
  OnTryBuy.Add(engine::Bind(wallet, &CoinsController::TryMinusMoney));
  OnAddMoney.Add(engine::Bind(wallet, &CoinsController::AddMoney));
  OngetCurrentValue.Add(engine::Bind(wallet, &CoinsController::GetValue));
}

void CoinsController::AddMoney(int obj) {
  SaveController* save = _controller.Get();
  if (save == nullptr) {
    engine::Log::Error("CoinsController: no save controller; coins not added");
    return;
  }
  save->SaveData.CurrentMoney = ClampBalance(static_cast<std::int64_t>(save->SaveData.CurrentMoney) + obj);
  // The save is requested before the listeners hear of the change; they get the clamped balance,
  // not the amount added.
  save->ForceSave(true);
  if (OnChangeValue.HasListeners()) OnChangeValue.Raise(save->SaveData.CurrentMoney);
}

bool CoinsController::TryMinusMoney(int cost) {
  SaveController* save = _controller.Get();
  if (save == nullptr) {
    engine::Log::Error("CoinsController: no save controller; purchase refused");
    return false;
  }
  // A price equal to the balance passes: 100 coins buy an item at 100 and leave 0. A refusal
  // neither saves nor raises the event.
  if (save->SaveData.CurrentMoney < cost) return false;
  save->SaveData.CurrentMoney = ClampBalance(static_cast<std::int64_t>(save->SaveData.CurrentMoney) - cost);
  save->ForceSave(true);
  if (OnChangeValue.HasListeners()) OnChangeValue.Raise(save->SaveData.CurrentMoney);
  return true;
}

int CoinsController::GetValue() {
  SaveController* save = _controller.Get();
  return save != nullptr ? save->SaveData.CurrentMoney : 0;
}

}  // namespace game
