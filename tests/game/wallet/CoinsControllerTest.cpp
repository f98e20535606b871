/*
 * Exercises the wallet through its static delegates, which have no listener until the 200 ms boot
 * is over. The wallet works on CurrentMoney in the loaded save data, so the tests set a balance
 * there, raise a delegate, and compare the balance, the announced values and the stored text. The
 * last test covers the reward helper, which works out its amounts from the level statuses in the
 * same save data.
 */
#include "game/wallet/CoinsController.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/wallet/CoinRewardHelper.h"
#include "tests/game/boot/StartupFixture.h"

using game::CoinRewardHelper;
using game::CoinsController;
using startuptest::StartupFixture;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class WalletTest : public StartupFixture {
 protected:
  void SetUp() override {
    LoadSave();
    wallet_ = Eng().CreateObject("Wallet")->AddComponent<CoinsController>();
    wallet_->SetDelayInMS(200);
    CoinsController::OnChangeValue.Add(
        engine::BindCallable<void(int)>(this, 1, [this](int balance) { changes_.push_back(balance); }));
  }
  void BootWallet() {
    wallet_->Boot().Forget();
    Driver().RunForMs(200);
    ASSERT_TRUE(wallet_->IsBooted);
  }
  // A reference into the live save data: assigning to it sets a balance behind the wallet's back,
  // with no announcement and no write.
  int& Money() { return saveController_->SaveData.CurrentMoney; }

  CoinsController* wallet_ = nullptr;
  std::vector<int> changes_;
};

TEST_F(WalletTest, DelegatesReachNobodyBeforeTheBoot) {
  Money() = 10;
  CoinsController::OnAddMoney.Raise(5);
  // With no listener the result is an empty optional, which is not the same as the false of a
  // refused purchase.
  EXPECT_FALSE(CoinsController::OnTryBuy.Invoke(1).has_value());
  EXPECT_FALSE(CoinsController::OngetCurrentValue.Invoke().has_value());
  wallet_->Boot().Forget();
  Driver().RunForMs(180);
  EXPECT_FALSE(CoinsController::OnAddMoney.HasListeners());
  Driver().RunForMs(20);
  // The 5 raised before the boot was dropped, not queued, so the balance is still 10.
  EXPECT_EQ(CoinsController::OngetCurrentValue.Invoke(), 10);
  EXPECT_TRUE(changes_.empty());
}

TEST_F(WalletTest, Purchases) {
  struct Case {
    int balance;
    int price;
    bool taken;
    int after;
  };
  // A purchase needs balance >= price, so -5 can't even pay 0. A negative price adds money: 10 -
  // (-20) = 30. At the upper limit that sum is clamped and doesn't wrap, and the purchase still
  // counts as taken.
  const std::vector<Case> cases = {{100, 100, true, 0},    {100, 0, true, 100},  {100, 101, false, 100},
                                   {0, 0, true, 0},        {-5, 0, false, -5},   {10, -20, true, 30},
                                   {kMax, -1, true, kMax}, {kMin, 1, false, kMin}};
  BootWallet();
  for (const Case& c : cases) {
    Money() = c.balance;
    changes_.clear();
    // The write counter runs on through all cases, so only the difference belongs to this
    // purchase.
    const int writes = prefs.stringWrites;
    EXPECT_EQ(CoinsController::OnTryBuy.Invoke(c.price), c.taken) << c.balance << " - " << c.price;
    EXPECT_EQ(Money(), c.after);
    EXPECT_EQ(changes_, c.taken ? std::vector<int>{c.after} : std::vector<int>{});
    EXPECT_EQ(prefs.stringWrites - writes, c.taken ? 1 : 0);  // saved at once, or not at all
  }
}

TEST_F(WalletTest, AddsAndClampsToTheThirtyTwoBitRange) {
  struct Case {
    int balance;
    int amount;
    int after;
    bool warned;
  };
  // kMax - 5 + 10 would pass the limit by 5, so it is clamped with a warning; kMax + 0 lands
  // exactly on the limit and gives none. An amount of 0 is still announced.
  const std::vector<Case> cases = {{10, 20, 30, false},        {10, -30, -20, false},     {kMax - 5, 10, kMax, true},
                                   {kMin + 5, -10, kMin, true}, {kMax, kMax, kMax, true}, {kMax, 0, kMax, false}};
  BootWallet();
  for (const Case& c : cases) {
    Money() = c.balance;
    changes_.clear();
    log_.Clear();
    CoinsController::OnAddMoney.Raise(c.amount);
    EXPECT_EQ(Money(), c.after) << c.balance << " + " << c.amount;
    EXPECT_EQ(changes_, std::vector<int>{c.after});
    EXPECT_EQ(log_.Contains(engine::LogLevel::Warning, "outside the 32-bit range"), c.warned);
    EXPECT_EQ(prefs.GetString(game::SaveController::kSaveKey), TextOf(saveController_->SaveData));
  }
  // Every change goes to the cloud copy too.
  EXPECT_GE(cloud.SyncRequests(), static_cast<int>(cases.size()));
}

TEST_F(WalletTest, RewardRules) {
  struct Case {
    int completedOnce;
    int base;
    int daily;
    bool readyFor100;
  };
  // The base starts at 20 and grows by 5 for every nine levels completed: 8 levels give 20, 9 and
  // 17 give 25, 18 give 30. The daily reward is four times the base.
  const std::vector<Case> cases = {
      {0, 20, 80, false}, {8, 20, 80, false}, {9, 25, 100, true}, {17, 25, 100, true}, {18, 30, 120, true}};
  for (const Case& c : cases) {
    auto& levels = *saveController_->SaveData.LevelsStatus;
    levels = game::LevelStatusMap{};
    // Levels count, not completions: for the case of 8 the completions add up to 10, which would
    // already raise the base to 25.
    for (int i = 0; i < c.completedOnce; ++i) levels.Set(i + 1, {i == 0 ? 3 : 1, 0});  // one completed three times
    levels.Set(100, {0, 4});                                                        // only skipped: not counted
    EXPECT_EQ(CoinRewardHelper::RewardBase(), c.base) << c.completedOnce;
    EXPECT_EQ(CoinRewardHelper::TodayDailyReward(), c.daily);
    EXPECT_EQ(CoinRewardHelper::IsReadyToReward(100), c.readyFor100);
    EXPECT_TRUE(CoinRewardHelper::IsReadyToReward(c.daily));
    EXPECT_FALSE(CoinRewardHelper::IsReadyToReward(c.daily + 1));
  }
}

}  // namespace
