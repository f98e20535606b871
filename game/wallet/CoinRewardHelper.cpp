#include "game/wallet/CoinRewardHelper.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "game/save/SaveController.h"

namespace game {

int CoinRewardHelper::RewardBase() {
  SaveController* save = SaveController::instance.Get();
  if (save == nullptr) engine::Log::Error("CoinRewardHelper: no save controller; counting no completed levels");
  const int n = save != nullptr ? save->SaveData.CalculateLevelCount() : 0;
  // The count of levels bounds n, so the base stays far inside the 32-bit range.
  return 20 + 5 * (n / 9);
}

int CoinRewardHelper::TodayDailyReward() { return 4 * RewardBase(); }

bool CoinRewardHelper::IsReadyToReward(int CurrentCost) { return 4 * RewardBase() >= CurrentCost; }

}  // namespace game
