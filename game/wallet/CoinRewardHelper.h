#pragma once
// The coin-reward rule: a base of 20 coins plus 5 for every 9 levels completed at least once
// (SaveData::CalculateLevelCount of the live record).

namespace game {

class CoinRewardHelper {
 public:
  // 20 + 5 * (n / 9).
  static int RewardBase();
  // Four times the base.
  static int TodayDailyReward();
  // Whether four times the base reaches the price (a kit's rewarded-video button shows only then).
  static bool IsReadyToReward(int CurrentCost);
};

}  // namespace game
