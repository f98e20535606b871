#pragma once
// The daily coin gift: a button that pays CoinRewardHelper::TodayDailyReward() coins for a watched
// rewarded video ("reww"), up to five times per local calendar day. The amount is fixed at each
// refresh (the start and every reward) and is what a completed video pays; the count label reads
// "n/5"; after the fifth gift of the day the button hides until the scene starts again.
//
// Days are compared on the ticks of the stored day and of today's first moment (a change of zone
// counts as a new day). The reward itself checks the day again, so a gift taken after midnight
// without a refresh starts the new day's count. A completed video that no wallet hears pays
// nothing and records nothing (logged).

#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdvertisementStatus.h"

namespace game {

class DailyReward : public engine::Component {
 public:
  static constexpr int kRewardsPerDay = 5;
  static constexpr const char* kRewardTag = "reww";

  // Authored.
  engine::Handle<engine::ui::Button> _rewardBtn;
  engine::Handle<engine::ui::TextLabel> _rewardText;  // the amount and the coin
  engine::Handle<engine::ui::TextLabel> _countText;   // gifts taken today, "n/5"
  // The amount shown and paid, fixed at each refresh.
  int CurrentCost = 0;

  // Refreshes, then wires the button (once; nothing unwires it).
  void Start() override;

 private:
  void UpdateBtnState();
  void GetRewardMoney();
  void OnRewardAnswer(AdvertisementStatus status);
  void OnReward();
  void OnNoReward();
};

}  // namespace game
