/*
 * Checks a list of buttons that each open a web address, plus the return button that closes the
 * list. The fixture swaps in a URL opener that only logs, so a press can be compared with the
 * addresses recorded. Entries have to be added before the first Open, because the panel wires its
 * buttons once and keeps them wired through later closings.
 */
#include "game/screens/OurGamesScreen.h"

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "platform/PlatformKits.h"
#include "platform/url/LoggedUrlOpener.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testsupport::kFadeFrames;

namespace {

class OurGamesScreenTest : public testsupport::EngineTest {
 protected:
  OurGamesScreenTest() {
    platform::PlatformKits::SetUrls(&urls_);
    GameObject* canvas = testsupport::MakeCanvas(Eng());
    list_ = testsupport::MakePanel<OurGamesScreen>(Eng(), canvas, "OurGames", UIState::OurGames);
    list_->_return = testsupport::MakeButton(Eng(), &list_->Owner(), "OurGamesReturn", 200, 200);
  }
  // The entries share one position, which does no harm because the tests call Press directly
  // instead of clicking through the canvas. The iOS address differs from the Android one, so
  // opening the wrong one would show.
  ui::Button* AddEntry(const std::string& name, const std::string& android) {
    ui::Button* b = testsupport::MakeButton(Eng(), &list_->Owner(), name, 540, 800);
    list_->_btns.push_back({b, android, "https://example.com/ios/" + name});
    return b;
  }
  void Open() {
    list_->Open();
    Driver().RunFrames(kFadeFrames + 1);
  }

  platform::LoggedUrlOpener urls_;
  OurGamesScreen* list_ = nullptr;
};

TEST_F(OurGamesScreenTest, EachEntryOpensItsOwnAddressAndStaysWiredAcrossOpenings) {
  ui::Button* boats = AddEntry("PaperBoats", "https://example.com/apps/paper-boats");
  ui::Button* marbles = AddEntry("MarbleRun", "https://example.com/apps/marble-run");
  Open();
  list_->_btns[0].AndroidUrl = "https://example.com/changed";  // the handler took its own copy
  marbles->Press();
  boats->Press();
  EXPECT_EQ(urls_.Opened(), (std::vector<std::string>{"https://example.com/apps/marble-run",
                                                      "https://example.com/apps/paper-boats"}));

  list_->_return->Press();
  Driver().RunFrames(kFadeFrames + 1);
  EXPECT_FALSE(list_->Owner().ActiveSelf());
  Open();
  boats->Press();  // wired once, before the first frame, never again
  // Two addresses from before plus one. Had the second opening wired the button again, this press
  // would have added two and made 4.
  EXPECT_EQ(urls_.Opened().size(), 3u);
  EXPECT_EQ(boats->OnClick().ListenerCount(), 1u);
  EXPECT_EQ(list_->_return->OnClick().ListenerCount(), 1u);
}

TEST_F(OurGamesScreenTest, AnEmptyListHasAWorkingReturnButton) {
  Open();
  EXPECT_TRUE(list_->IsOpen);
  list_->_return->Press();
  Driver().RunFrames(kFadeFrames + 1);
  EXPECT_FALSE(list_->IsOpen);
  EXPECT_FALSE(list_->Owner().ActiveSelf());
  EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
}

TEST_F(OurGamesScreenTest, AnEntryWithoutAButtonIsReportedAndTheOthersWork) {
  // The entry without a button comes first, so the test also shows that wiring carries on past it,
  // and that the error names its index, 0.
  list_->_btns.push_back({nullptr, "https://example.com/apps/none", ""});
  ui::Button* boats = AddEntry("PaperBoats", "https://example.com/apps/paper-boats");
  Open();
  boats->Press();
  EXPECT_EQ(urls_.Opened(), std::vector<std::string>{"https://example.com/apps/paper-boats"});
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "_btns[0].Btn is not set")) << log_.Dump();
}

}  // namespace
