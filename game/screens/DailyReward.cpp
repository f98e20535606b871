#include "game/screens/DailyReward.h"

#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdsController.h"
#include "game/save/DateTime.h"
#include "game/save/SaveController.h"
#include "game/wallet/CoinLabel.h"
#include "game/wallet/CoinRewardHelper.h"
#include "game/wallet/CoinsController.h"

namespace game {
namespace {

SaveController* LoadedSaves(std::string_view lost) { return SaveController::Loaded("DailyReward", lost); }

// The stored day is today: the same ticks, whatever the kinds (an unzoned stored midnight is
// still today's) and whatever offsets they carry.
bool IsToday(const SaveData& record, const DateTime& today) { return record.DailyRewardDate.Ticks == today.Ticks; }

}  // namespace

void DailyReward::Start() {
  UpdateBtnState();
  if (engine::ui::Button* button = _rewardBtn.Get())
    button->OnClick().AddListener(engine::Bind(this, &DailyReward::GetRewardMoney));
  else engine::Log::Error("DailyReward on " + Owner().Path() + ": _rewardBtn is not set");
}

void DailyReward::UpdateBtnState() {
  SaveController* saves = LoadedSaves("the gift shows nothing");
  if (saves == nullptr) return;
  SaveData& record = saves->SaveData;
  if (!IsToday(record, DateTime::Today(GetEngine().Clock()))) {
    record.DailyCount = 0;  // in the live record; the next save of any kind keeps it
  } else if (record.DailyCount >= kRewardsPerDay) {
    Owner().SetActive(false);
    return;
  }
  CurrentCost = CoinRewardHelper::TodayDailyReward();
  if (engine::ui::TextLabel* amount = _rewardText.Get()) amount->SetText(CoinLabel::Text(CurrentCost, " "));
  if (engine::ui::TextLabel* count = _countText.Get())
    count->SetText(engine::StrCat(record.DailyCount, "/", kRewardsPerDay));
}

void DailyReward::GetRewardMoney() {
  if (!AdsController::OnShowReward.HasListeners()) return;
  engine::Handle<DailyReward> self(this);
  AdsController::OnShowReward.Raise(kRewardTag, [self](AdvertisementStatus status) {
    if (DailyReward* reward = self.Get()) reward->OnRewardAnswer(status);
  });
}

void DailyReward::OnRewardAnswer(AdvertisementStatus status) {
  if (status == AdvertisementStatus::Completed) OnReward();
  else OnNoReward();
}

void DailyReward::OnReward() {
  SaveController* saves = LoadedSaves("the gift is not paid");
  if (saves == nullptr) return;
  if (!CoinsController::OnAddMoney.HasListeners()) {
    // Counting a gift that was never paid would take it from the player.
    engine::Log::Error("DailyReward: no wallet is listening; the gift of " + std::to_string(CurrentCost) +
                       " coins is neither paid nor counted");
    return;
  }
  SaveData& record = saves->SaveData;
  const DateTime today = DateTime::Today(GetEngine().Clock());
  // Midnight may have passed since the last refresh: that day's gifts do not count today.
  if (!IsToday(record, today)) record.DailyCount = 0;
  CoinsController::OnAddMoney.Raise(CurrentCost);
  record.DailyRewardDate = today;
  if (record.DailyCount < std::numeric_limits<int>::max()) record.DailyCount += 1;
  saves->ForceSave(true);
  UpdateBtnState();
}

void DailyReward::OnNoReward() { engine::Log::Error("No reward in daily"); }

}  // namespace game
