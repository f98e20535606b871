/*
 * Raises the static toast events and follows the card that answers them through its slide in, hold
 * and slide out. The fixture builds the card, label and two cat faces, sets the English texts and
 * runs one frame so the toast subscribes. From then on the tests step frames and compare position,
 * alpha, text, faces and the _isProcess flag, which is true while a toast runs and makes it drop
 * further requests.
 */
#include <gtest/gtest.h>

#include "engine/localization/Localization.h"
#include "game/screens/PopupMessege.h"
#include "support/EngineTest.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace game;

namespace {

// 25 + 50 + 25 frames.
constexpr int kToastFrames = 100;  // slide in 0.5 s, hold 1 s, slide out 0.5 s, at 0.02 s a frame

class PopupMessegeTest : public testsupport::EngineTest {
 protected:
  // The card is anchored to the bottom centre of the canvas and starts at y -200, transparent. The
  // slide takes it to y 200, the value given to _height, and back. The fields are filled in before
  // the frame at the end, so the toast is complete when it subscribes.
  PopupMessegeTest() {
    Localization::Get().SetTable("en", {{"MoneyPop", "You got {0} <sprite name=\"Lap\">"},
                                        {"BoosterPop", "Booster: {0}"},
                                        {"NEM", "Not enough coins!"},
                                        {"Reroll_loc", "Reroll"}});
    GameObject* canvas = testsupport::MakeCanvas(Eng());
    card_ = testsupport::MakeRect(Eng(), canvas, "Toast", 540, -200, 800, 200);
    card_->GetComponent<ui::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
    card_->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, -200});
    card_->AddComponent<ui::CanvasGroup>()->SetAlpha(0.0f);
    GameObject* textObject = testsupport::MakeFullScreen(Eng(), card_, "Text");
    label_ = textObject->AddComponent<ui::TextLabel>();
    label_->SetText("No ad right now");
    smile_ = Eng().CreateObject("CatSmile", card_);
    sad_ = Eng().CreateObject("CatSad", card_);
    sad_->SetActive(false);
    toast_ = card_->AddComponent<PopupMessege>();
    toast_->_height = 200;
    toast_->_memssegeText = label_;
    toast_->_catSmile = smile_;
    toast_->_catSad = sad_;
    Driver().RunFrame();  // Start subscribes
  }
  Vec2 Position() const { return card_->GetComponent<ui::RectTransform>()->AnchoredPosition(); }
  float Alpha() const { return card_->GetComponent<ui::CanvasGroup>()->Alpha(); }
  // Does nothing when no toast has subscribed; the checks after the call then fail on the toast's
  // state.
  static void Raise(Event<>& e) {
    if (e.HasListeners()) e.Raise();
  }

  GameObject* card_ = nullptr;
  GameObject* smile_ = nullptr;
  GameObject* sad_ = nullptr;
  ui::TextLabel* label_ = nullptr;
  PopupMessege* toast_ = nullptr;
};

TEST_F(PopupMessegeTest, SlidesInHoldsAndSlidesOut) {
  Raise(PopupMessege::NotStitial);
  EXPECT_TRUE(toast_->_isProcess);
  Driver().RunFrames(25);
  EXPECT_EQ(Position(), (Vec2{0, 200}));
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  Driver().RunFrames(50);  // the hold
  EXPECT_EQ(Position(), (Vec2{0, 200}));
  Driver().RunFrames(25);
  EXPECT_EQ(Position(), (Vec2{0, -200}));
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(toast_->_isProcess);
  // The authored text and face stay for the no-interstitial toast.
  EXPECT_EQ(label_->Text(), "No ad right now");
  EXPECT_TRUE(smile_->ActiveSelf());
}

TEST_F(PopupMessegeTest, OneToastAtATime) {
  Raise(PopupMessege::NotStitial);
  // 1500 ms is 75 frames, the end of the hold, so the first toast still has its slide out to go.
  Driver().RunForMs(1500);
  Raise(PopupMessege::NotStitial);    // dropped: the first toast runs about 2 s
  PopupMessege::OnGetMoney.Raise(5);  // dropped too
  EXPECT_EQ(label_->Text(), "No ad right now");
  // 75 + 30 = 105 frames, 5 past the end of the first toast. A queued one would have started by
  // then and have most of its 100 frames left.
  Driver().RunFrames(30);
  EXPECT_FALSE(toast_->_isProcess);  // a queued second toast would still be running
  EXPECT_EQ(Position(), (Vec2{0, -200}));
  PopupMessege::OnGetMoney.Raise(7);
  EXPECT_TRUE(toast_->_isProcess);
  EXPECT_EQ(label_->Text(), "You got 7 <sprite name=\"Lap\">");
}

TEST_F(PopupMessegeTest, TextsAndFacesOfTheFourRequests) {
  // The order of the rows matters: the last request sets neither text nor face, so it is expected
  // to show what the row before it left behind.
  struct Case {
    const char* request;
    std::function<void()> raise;
    const char* text;
    bool smile;
  };
  const Case cases[] = {
      {"money", [] { PopupMessege::OnGetMoney.Raise(150); }, "You got 150 <sprite name=\"Lap\">", true},
      {"booster", [] { PopupMessege::OnGetBooster.Raise(Booster::Reroll); }, "Booster: Reroll", true},
      {"not enough money", [] { PopupMessege::NotEnoughtMoney.Raise(); }, "Not enough coins!", false},
      // The no-interstitial toast keeps the text and face of the last toast.
      {"no interstitial", [] { PopupMessege::NotStitial.Raise(); }, "Not enough coins!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    c.raise();
    EXPECT_EQ(label_->Text(), c.text);
    EXPECT_EQ(smile_->ActiveSelf(), c.smile);
    EXPECT_EQ(sad_->ActiveSelf(), !c.smile);
    // One frame more than a whole toast, since a request raised while this one runs would be
    // dropped.
    Driver().RunFrames(kToastFrames + 1);
    EXPECT_FALSE(toast_->_isProcess);
  }
}

TEST_F(PopupMessegeTest, StandsStillWhileGameTimeDoes) {
  Raise(PopupMessege::NotStitial);
  // 40 frames is 15 into the hold. The 500 frames at time scale 0 would be 10 s at normal speed,
  // far more than the 60 frames left, so a toast running on real time would be gone.
  Driver().RunFrames(40);
  Eng().GetTime().SetTimeScale(0.0);
  Driver().RunFrames(500);
  EXPECT_TRUE(toast_->_isProcess);
  EXPECT_EQ(Position(), (Vec2{0, 200}));
  Eng().GetTime().SetTimeScale(1.0);
  Driver().RunFrames(kToastFrames);
  EXPECT_FALSE(toast_->_isProcess);
}

TEST_F(PopupMessegeTest, AToastWhoseTextCannotBeBuiltDoesNotSilenceLaterOnes) {
  // The money toast has to write its text and cannot without a label. The no-interstitial toast
  // writes none, so it still runs afterwards, provided the failed one did not leave _isProcess
  // set.
  toast_->_memssegeText = nullptr;
  PopupMessege::OnGetMoney.Raise(10);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "toast dropped: _memssegeText is not set"));
  EXPECT_FALSE(toast_->_isProcess);
  Raise(PopupMessege::NotStitial);
  EXPECT_TRUE(toast_->_isProcess);
  Driver().RunFrames(25);
  EXPECT_EQ(Position(), (Vec2{0, 200}));
}

TEST_F(PopupMessegeTest, MissingTranslationShowsTheTerm) {
  // An empty table replaces the fixture's, so the lookup falls back to the term itself and logs a
  // warning.
  Localization::Get().SetTable("en", {});
  PopupMessege::NotEnoughtMoney.Raise();
  EXPECT_EQ(label_->Text(), "NEM");
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "no translation for term \"NEM\""));
}

}  // namespace
