#pragma once
// Fixture for the panels around a level: the level controller's fixture (a loaded record, levels 1
// to 3, kits) with a canvas holding, in draw order, the in-game bar (GamePanel), the victory and
// losing panels, the other-apps list and the rate-us prompt, each built as the main scene builds
// them (overlays over a dimmed full-screen image), plus a screen state machine with the bar, a
// loading stand-in and two overlays of the bar (settings, shop). It notes every rewarded-video
// request, interstitial allowance, sound and credit the panels raise, and answers rewarded videos
// only when a test says so.

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/ads/AdsController.h"
#include "game/audio/AudioController.h"
#include "game/screens/GamePanel.h"
#include "game/screens/LosingPanel.h"
#include "game/screens/OurGamesScreen.h"
#include "game/screens/RateUsScreen.h"
#include "game/screens/UIStateMachine.h"
#include "game/screens/VictoryPanel.h"
#include "game/wallet/CoinsController.h"
#include "platform/PlatformKits.h"
#include "platform/url/LoggedUrlOpener.h"
#include "tests/game/level/ControllerFixture.h"
#include "tests/game/screens/PanelTestSupport.h"

namespace paneltest {

using testsupport::kFadeFrames;

// The answers a rewarded video may give; only a completed one grants what was asked.
struct RewardAnswer {
  game::AdvertisementStatus status;
  bool granted;
};
inline constexpr RewardAnswer kRewardAnswers[] = {{game::AdvertisementStatus::NotLoaded, false},
                                                  {game::AdvertisementStatus::Failed, false},
                                                  {game::AdvertisementStatus::Completed, true}};

class LevelPanelsFixture : public controllertest::ControllerFixture {
 protected:
  // Canvas positions (1080x1920, y up) of the buttons, for clicks by position.
  struct Place {
    float x, y;
  };
  static constexpr Place kSettings{100, 1820}, kShop{260, 1820}, kRetry{820, 1820}, kOurGames{980, 1820},
      kSkip{840, 1610};
  static constexpr Place kNext{680, 520}, kVictoryReplay{300, 520}, kBonus{540, 760};
  static constexpr Place kLoseReplay{540, 760}, kLoseSkip{540, 560};
  static constexpr Place kRate{540, 800}, kRateReturn{540, 600}, kListEntry{540, 1000}, kListReturn{540, 600};

  void SetUp() override {
    ControllerFixture::SetUp();
    SetLevels({1, 2, 3});
    BootKits();
    platform::PlatformKits::SetUrls(&urls_);
    engine::Engine& e = Eng();
    canvas_ = testsupport::MakeCanvas(e);

    engine::GameObject* bar = PanelObject("GamePanel", false);
    bar_ = bar->AddComponent<game::GamePanel>();
    bar_->SetState(game::UIState::Game);
    bar_->_settings = Button(bar, "SettingsButton", kSettings);
    bar_->_shop = Button(bar, "ShopButton", kShop);
    bar_->_retry = Button(bar, "RetryButton", kRetry);
    bar_->_ourGamesBtn = Button(bar, "OurGamesButton", kOurGames);
    bar_->_ads = Button(bar, "SkipButton", kSkip);
    bar_->_controller = controller_;

    engine::GameObject* victory = PanelObject("VictoryPanel", true);
    victory_ = victory->AddComponent<game::VictoryPanel>();
    victory_->SetState(game::UIState::Victory);
    victory_->_nextLevel = Button(victory, "NextButton", kNext);
    victory_->_replay = Button(victory, "VictoryReplayButton", kVictoryReplay);
    victory_->_getBonus = Button(victory, "BonusButton", kBonus);
    victory_->_leveltext = Label(victory, "VictoryTitle");
    victory_->_coinsAddedText = Label(victory, "CoinsAdded");
    victory_->_gamecontroller = controller_;

    engine::GameObject* losing = PanelObject("LosingPanel", true);
    losing_ = losing->AddComponent<game::LosingPanel>();
    losing_->SetState(game::UIState::Lose);
    losing_->_replay = Button(losing, "LoseReplayButton", kLoseReplay);
    losing_->_skip = Button(losing, "LoseSkipButton", kLoseSkip);
    losing_->_leveltext = Label(losing, "LoseTitle");
    losing_->_gamecontroller = controller_;

    engine::GameObject* list = PanelObject("OurGames", true);
    list_ = list->AddComponent<game::OurGamesScreen>();
    list_->SetState(game::UIState::OurGames);
    list_->_btns = {{Button(list, "OurGameOne", kListEntry), "https://example.com/one", "https://example.com/one-ios"}};
    list_->_return = Button(list, "OurGamesReturn", kListReturn);
    bar_->_ourScreen = list_;

    engine::GameObject* prompt = PanelObject("RateUs", true);
    prompt_ = prompt->AddComponent<game::RateUsScreen>();
    prompt_->SetState(game::UIState::RateUs);
    prompt_->_rate = Button(prompt, "RateButton", kRate);
    prompt_->_return = Button(prompt, "RateUsReturn", kRateReturn);
    prompt_->_rateUrlAndroid = "https://example.com/rate";
    victory_->_screen = prompt_;

    loading_ = testsupport::MakePanel(e, canvas_, "Loading", game::UIState::Loading);
    settings_ = testsupport::MakePanel(e, canvas_, "Settings", game::UIState::Setting);
    shop_ = testsupport::MakePanel(e, canvas_, "Shop", game::UIState::Shop);
    machine_ = e.CreateObject("UIStateMachine")->AddComponent<game::UIStateMachine>();
    machine_->_panels = {loading_, bar_, settings_, shop_, list_};

    // The real panels take the fakes' place.
    controller_->_victory = victory_;
    controller_->_lose = losing_;

    game::AdsController::OnShowReward.Add(engine::BindCallable<void(std::string, game::AdsController::RewardCallback)>(
        this, 1, [this](std::string tag, game::AdsController::RewardCallback callback) {
          tags_.push_back(std::move(tag));
          answers_.push_back(std::move(callback));
        }));
    game::AdsController::OnStitialState.Add(
        engine::BindCallable<void(bool)>(this, 2, [this](bool allow) { stitial_.push_back(allow); }));
    game::AudioController::OnPlaySound.Add(
        engine::BindCallable<void(game::SoundType)>(this, 3, [this](game::SoundType s) { sounds_.push_back(s); }));
    game::CoinsController::OnAddMoney.Add(
        engine::BindCallable<void(int)>(this, 4, [this](int coins) { credits_.push_back(coins); }));
  }

  // The run as far as play: the state machine boots on the loading stand-in, whose bar "fills",
  // and the in-game bar opens, starts level 1 and fades in.
  void OpenTheGame() {
    machine_->Boot().Forget();
    ASSERT_TRUE(Driver().RunUntil([&] { return loading_->IsOpen; }, 2 * kFadeFrames));
    game::UIStateMachine::OnOpenPanel.Raise(game::UIState::Game, false);
    ASSERT_TRUE(Driver().RunUntil([&] { return bar_->IsOpen; }, 4 * kFadeFrames)) << log_.Dump();
    ASSERT_NE(Live(), nullptr);
  }

  // Sets a level's counters in the live record (before or after the first start).
  void SetCounters(int level, int completed, int skipped) {
    if (!Record().LevelsStatus) Record().LevelsStatus.emplace();
    Record().LevelsStatus->Set(level, {completed, skipped});
  }

  // Answers the oldest rewarded request not yet answered.
  void Answer(game::AdvertisementStatus status) {
    ASSERT_LT(answered_, answers_.size()) << "no rewarded request is waiting";
    answers_[answered_++](status);
  }

  void ClickAt(Place place) { testsupport::Click(Eng(), testsupport::Screen(place.x, place.y)); }
  // Runs until the panel's opening has ended (Next shows, for the victory panel).
  void RunUntilOpen(game::BasePanel& panel) {
    ASSERT_TRUE(Driver().RunUntil([&] { return panel.IsOpen; }, 2 * kFadeFrames)) << panel.Owner().Name();
  }
  void RunUntilClosed(game::BasePanel& panel) {
    ASSERT_TRUE(Driver().RunUntil([&] { return !panel.Owner().ActiveSelf(); }, 2 * kFadeFrames)) << panel.Owner().Name();
  }
  // How many levels have been built so far.
  int LevelsPlayed() { return log_.Count(engine::LogLevel::Info, "Play level "); }
  engine::ui::TextLabel* Label(engine::GameObject* panel, const std::string& name) {
    return testsupport::MakeRect(Eng(), panel, name, 540, 1500, 700, 110)->AddComponent<engine::ui::TextLabel>();
  }

  engine::GameObject* canvas_ = nullptr;
  game::GamePanel* bar_ = nullptr;
  game::VictoryPanel* victory_ = nullptr;
  game::LosingPanel* losing_ = nullptr;
  game::OurGamesScreen* list_ = nullptr;
  game::RateUsScreen* prompt_ = nullptr;
  testsupport::WiredPanel* loading_ = nullptr;
  testsupport::WiredPanel* settings_ = nullptr;
  testsupport::WiredPanel* shop_ = nullptr;
  game::UIStateMachine* machine_ = nullptr;
  platform::LoggedUrlOpener urls_;

  std::vector<std::string> tags_;
  std::vector<game::AdsController::RewardCallback> answers_;
  std::size_t answered_ = 0;
  std::vector<bool> stitial_;
  std::vector<game::SoundType> sounds_;
  std::vector<int> credits_;

 private:
  // An inactive full-screen panel at alpha 0; an overlay lays a dimmed image over what is beneath.
  engine::GameObject* PanelObject(const std::string& name, bool overlay) {
    engine::GameObject* o = testsupport::MakeFullScreen(Eng(), canvas_, name);
    o->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);
    if (overlay) testsupport::AddImage(o, {0.1f, 0.13f, 0.2f, 0.6f});
    o->SetActive(false);
    return o;
  }
  engine::ui::Button* Button(engine::GameObject* panel, const std::string& name, Place place) {
    return testsupport::MakeButton(Eng(), panel, name, place.x, place.y);
  }
};

}  // namespace paneltest
