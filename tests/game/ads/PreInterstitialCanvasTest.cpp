#include "game/ads/PreInterstitialCanvas.h"

#include <gtest/gtest.h>

#include "engine/localization/Localization.h"
#include "support/EngineTest.h"
#include "support/UiBuilder.h"

using namespace engine;
using game::Booster;
using game::PreInterstitialCanvas;

namespace {

constexpr int kFadeFrames = 25;  // 0.5 s at 0.02 s a frame

class PreInterstitialCanvasTest : public testsupport::EngineTest {
 protected:
  PreInterstitialCanvasTest() {
    Localization::Get().SetTable("en", {{"Message", "Get {0} now?"},
                                        {"coins", "coins"},
                                        {"Reroll_loc", "a reroll"},
                                        {"Destroy_loc", "a blast"}});
    GameObject* canvas = testsupport::MakeCanvas(Eng());
    GameObject* message = testsupport::MakeFullScreen(Eng(), canvas, "Message");
    group_ = message->AddComponent<ui::CanvasGroup>();
    group_->SetAlpha(0.0f);
    label_ = testsupport::MakeRect(Eng(), message, "Text", 540, 1000, 800, 200)->AddComponent<ui::TextLabel>();
    confirm_ = testsupport::MakeButton(Eng(), message, "Confirm", 540, 600);
    confirm_->SetInteractable(false);  // hidden with input off, as authored
    canvas_ = message->AddComponent<PreInterstitialCanvas>();
    canvas_->_messageText = label_;
    canvas_->_confirm = confirm_;
    Driver().RunFrame();  // Start subscribes
  }

  void AskCoins(int amount, int* calls) {
    PreInterstitialCanvas::OnShowMessageCoins.Raise(amount, [calls] { ++*calls; });
  }

  ui::CanvasGroup* group_ = nullptr;
  ui::TextLabel* label_ = nullptr;
  ui::Button* confirm_ = nullptr;
  PreInterstitialCanvas* canvas_ = nullptr;
};

struct TextCase {
  const char* name;
  const char* format;  // the translation of "Message"
  bool coins;
  int amount;
  Booster booster;
  const char* shown;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class MessageTextTest : public PreInterstitialCanvasTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(MessageTextTest, FillsTheMessageFormat) {
  const TextCase& c = GetParam();
  Localization::Get().SetTable("en", {{"Message", c.format}, {"coins", "coins"}, {"Reroll_loc", "a reroll"}});
  if (c.coins) PreInterstitialCanvas::OnShowMessageCoins.Raise(c.amount, nullptr);
  else PreInterstitialCanvas::OnShowMessageBoost.Raise(c.booster, nullptr);
  EXPECT_EQ(label_->Text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageTextTest,
                         ::testing::Values(TextCase{"Coins", "Get {0} now?", true, 25, Booster::Destroy, "Get 25 coins now?"},
                                           TextCase{"Booster", "Get {0} now?", false, 0, Booster::Reroll,
                                                    "Get a reroll now?"},
                                           // A translation with a stray brace shows as it stands.
                                           TextCase{"StrayBrace", "Get {0} {now?", true, 3, Booster::Destroy,
                                                    "Get 3 coins {now?"},
                                           TextCase{"NoPlaceholder", "Watch a video", true, 3, Booster::Destroy,
                                                    "Watch a video"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreInterstitialCanvasTest, InputOnlyOnceShownAndConfirmCallsBackOnce) {
  int calls = 0;
  AskCoins(25, &calls);
  Driver().RunFrames(kFadeFrames - 1);
  confirm_->Press();  // still fading in
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(canvas_->TakesInput());
  Driver().RunFrame();
  EXPECT_FLOAT_EQ(group_->Alpha(), 1.0f);
  EXPECT_TRUE(canvas_->TakesInput());

  confirm_->Press();
  EXPECT_EQ(calls, 1);  // at the moment of the confirm, before the fade-out
  EXPECT_FALSE(canvas_->TakesInput());
  confirm_->Press();
  Driver().RunFrames(kFadeFrames);
  confirm_->Press();
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(group_->Alpha(), 0.0f);
}

TEST_F(PreInterstitialCanvasTest, ALaterRequestReplacesTheCallbackAndOnlyItsFadeTurnsInputOn) {
  int first = 0, second = 0;
  AskCoins(10, &first);
  Driver().RunFrames(10);
  AskCoins(20, &second);
  Driver().RunFrames(kFadeFrames - 10);  // the first fade has ended; the second has not
  EXPECT_FALSE(canvas_->TakesInput());
  Driver().RunFrames(10);
  EXPECT_TRUE(canvas_->TakesInput());
  confirm_->Press();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(label_->Text(), "Get 20 coins now?");
}

// A message over the game: while it is shown the pointer stops at it; once confirmed, fading or
// hidden, it lets the pointer through to the game's button beneath.
TEST_F(PreInterstitialCanvasTest, TheMessageBlocksThePointerOnlyWhileItTakesInput) {
  GameObject* message = &canvas_->Owner();
  GameObject* canvas = message->Parent();
  ui::Button* under = testsupport::MakeButton(Eng(), canvas, "Shop", 540, 1600);
  message->SetParent(nullptr, false);
  message->SetParent(canvas, false);  // drawn after the button: on top of it
  testsupport::AddImage(message, {0, 0, 0, 0.6f});  // a dim behind the text, over the whole screen
  group_->SetInteractable(false);                   // hidden with input off, as authored
  group_->SetBlocksRaycasts(false);
  int shop = 0, calls = 0;
  under->OnClick().AddListener(BindCallable<void()>(this, 1, [&] { ++shop; }));

  testsupport::Click(Eng(), testsupport::Screen(540, 1600));
  EXPECT_EQ(shop, 1);
  AskCoins(25, &calls);
  Driver().RunFrames(kFadeFrames);
  testsupport::Click(Eng(), testsupport::Screen(540, 1600));
  EXPECT_EQ(shop, 1);  // shown: the message is in the way
  testsupport::Click(Eng(), testsupport::Screen(540, 600));
  EXPECT_EQ(calls, 1);
  testsupport::Click(Eng(), testsupport::Screen(540, 1600));
  EXPECT_EQ(shop, 2);
}

}  // namespace
