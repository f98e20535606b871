/*
 * Sends open requests to a state machine that owns a small set of panels and checks which panel is
 * current, which states are listed as opened and how often each panel really opened. Requests
 * travel through the static OnOpenPanel event, which has listeners only once the machine has
 * booted. Since panels fade, each test has to run enough frames before it looks: a plain request
 * needs time for one panel to fade out and the next to fade in, an additional one only for a fade
 * in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PanelTestSupport.h"
#include "game/screens/UIStateMachine.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace game;
using testsupport::kFadeFrames;

namespace {

using States = std::vector<UIState>;

// The machine is created but not booted here, so a test can try requests before the boot or set
// the machine's lists directly.
class UIStateMachineTest : public testsupport::EngineTest {
 protected:
  UIStateMachineTest() {
    canvas_ = testsupport::MakeCanvas(Eng());
    machine_ = Eng().CreateObject("StateMachine")->AddComponent<UIStateMachine>();
    // No panel is made for UIState::Raiting, and the test for a state without a panel depends on
    // that gap.
    for (UIState s : {UIState::Loading, UIState::Game, UIState::Setting, UIState::Shop, UIState::End,
                      UIState::OurGames})
      machine_->_panels.emplace_back(testsupport::MakePanel(Eng(), canvas_, UIStateName(s), s));
  }
  // The cast relies on the constructor filling the list with the default panels of MakePanel
  // alone. The result is null for a state that has no panel.
  testsupport::WiredPanel* Panel(UIState s) {
    for (auto& p : machine_->_panels)
      if (p->State() == s) return static_cast<testsupport::WiredPanel*>(p.Get());
    return nullptr;
  }
  void Request(UIState s, bool additional) {
    // Without this guard a request before the boot would raise an event that nobody has subscribed
    // to.
    if (UIStateMachine::OnOpenPanel.HasListeners()) UIStateMachine::OnOpenPanel.Raise(s, additional);
  }
  void BootAndSettle() {
    machine_->Boot();
    Driver().RunFrames(2 + kFadeFrames);
  }

  GameObject* canvas_ = nullptr;
  UIStateMachine* machine_ = nullptr;
};

// Each step starts from the result of the one before, so the order matters. A plain request leaves
// only its own state in the list, while an additional one is appended behind the game.
TEST_F(UIStateMachineTest, NormalRunThroughTheScreens) {
  struct Step {
    UIState state;
    bool additional;
    UIState current;
    States opened;
  };
  const Step steps[] = {
      {UIState::Game, false, UIState::Game, {UIState::Game}},
      {UIState::Setting, true, UIState::Setting, {UIState::Game, UIState::Setting}},
      {UIState::Game, false, UIState::Game, {UIState::Game}},
      {UIState::Shop, true, UIState::Shop, {UIState::Game, UIState::Shop}},
      {UIState::Game, false, UIState::Game, {UIState::Game}},
  };
  Request(UIState::Game, false);  // before boot: nobody listens
  BootAndSettle();
  EXPECT_EQ(machine_->CurrentPanel.Get(), Panel(UIState::Loading));
  EXPECT_EQ(machine_->_openedPanels, States{UIState::Loading});
  EXPECT_TRUE(Panel(UIState::Loading)->IsOpen);
  for (const Step& s : steps) {
    SCOPED_TRACE(UIStateName(s.state));
    Request(s.state, s.additional);
    Driver().RunFrames(2 * kFadeFrames + 2);
    EXPECT_EQ(machine_->CurrentPanel.Get(), Panel(s.current));
    EXPECT_EQ(machine_->_openedPanels, s.opened);
  }
  // The in-game panel beneath the overlays stayed open all along.
  EXPECT_TRUE(Panel(UIState::Game)->IsOpen);
  // The steps ask for the game three times; a higher count would mean that the request sent before
  // the boot had been kept and served later.
  EXPECT_EQ(Panel(UIState::Game)->opens, 3);
  EXPECT_FALSE(Panel(UIState::Loading)->Owner().ActiveSelf());
  EXPECT_FALSE(Panel(UIState::Shop)->Owner().ActiveSelf());
}

// Three frames in, the loading screen is still fading out. Requests arriving then are not queued:
// neither panel has opened even after time for both fades.
TEST_F(UIStateMachineTest, RequestsWhileAPlainRequestClosesThePanelAreDropped) {
  BootAndSettle();
  Request(UIState::Game, false);
  Driver().RunFrames(3);
  Request(UIState::Shop, true);     // dropped
  Request(UIState::Setting, false); // dropped
  Driver().RunFrames(2 * kFadeFrames + 2);
  EXPECT_EQ(machine_->CurrentPanel.Get(), Panel(UIState::Game));
  EXPECT_EQ(machine_->_openedPanels, States{UIState::Game});
  EXPECT_EQ(Panel(UIState::Shop)->opens, 0);
  EXPECT_EQ(Panel(UIState::Setting)->opens, 0);
}

// The counterpart of the dropped requests: once the old panel has closed, _isProcess is false
// again and a new request is accepted, although the game panel is not fully open yet.
TEST_F(UIStateMachineTest, RequestsDuringAFadeInAreServed) {
  BootAndSettle();
  Request(UIState::Game, false);
  Driver().RunFrames(kFadeFrames + 3);  // the loading screen has closed; the in-game panel fades in
  EXPECT_FALSE(machine_->_isProcess);
  EXPECT_FALSE(Panel(UIState::Game)->IsOpen);
  Request(UIState::Setting, true);
  Driver().RunFrames(kFadeFrames + 2);
  EXPECT_EQ(machine_->CurrentPanel.Get(), Panel(UIState::Setting));
  EXPECT_EQ(machine_->_openedPanels, (States{UIState::Game, UIState::Setting}));
  EXPECT_TRUE(Panel(UIState::Setting)->IsOpen);
}

TEST_F(UIStateMachineTest, RequestForTheCurrentState) {
  BootAndSettle();
  // Plain: closes it and opens it again; the state is listed once.
  Request(UIState::Loading, false);
  Driver().RunFrames(kFadeFrames);  // faded out (and deactivated), then at once opened again
  EXPECT_FALSE(Panel(UIState::Loading)->IsOpen);
  EXPECT_FLOAT_EQ(Panel(UIState::Loading)->Owner().GetComponent<ui::CanvasGroup>()->Alpha(), 0.0f);
  // The boot made the first opening and this request the second; the additional request further
  // down makes the third.
  EXPECT_EQ(Panel(UIState::Loading)->opens, 2);
  EXPECT_EQ(machine_->_openedPanels, States{UIState::Loading});
  Driver().RunFrames(kFadeFrames + 2);
  EXPECT_TRUE(Panel(UIState::Loading)->IsOpen);
  EXPECT_EQ(machine_->_openedPanels, States{UIState::Loading});

  // Additional: closes nothing; the panel's own steps run again but wire its button only once.
  Request(UIState::Loading, true);
  Driver().RunFrames(kFadeFrames + 2);
  EXPECT_EQ(Panel(UIState::Loading)->opens, 3);
  EXPECT_EQ(machine_->_openedPanels, States{UIState::Loading});
  Panel(UIState::Loading)->button->Press();
  EXPECT_EQ(Panel(UIState::Loading)->clicks, 1);
}

// The loading screen closes although nothing can replace it, so the current panel becomes null.
// The machine must still accept the next request from there, with no panel left to close first.
TEST_F(UIStateMachineTest, StateWithoutAPanelOpensNothingAndLaterRequestsAreServed) {
  BootAndSettle();
  Request(UIState::Raiting, false);
  Driver().RunFrames(kFadeFrames + 2);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "no panel serves the state Raiting"));
  EXPECT_EQ(machine_->CurrentPanel.Get(), nullptr);
  Request(UIState::Game, false);
  Driver().RunFrames(kFadeFrames + 2);
  EXPECT_EQ(machine_->CurrentPanel.Get(), Panel(UIState::Game));
  EXPECT_EQ(machine_->_openedPanels, States{UIState::Game});
}

// One state found in both lists is enough for true: {Lose, Game} against an opened {Game} matches
// through Game. An empty black list never matches. The lists are set by hand, so no boot is
// needed.
TEST_F(UIStateMachineTest, IsBuzzyAnswersFromTheBlackList) {
  struct Case {
    States blackList;
    States opened;
    bool buzzy;
  };
  const Case cases[] = {
      {{}, {UIState::Game, UIState::Shop}, false},
      {{UIState::Shop}, {UIState::Game}, false},
      {{UIState::Shop}, {UIState::Game, UIState::Shop}, true},
      {{UIState::Victory, UIState::Lose, UIState::RateUs}, {UIState::Game}, false},
      {{UIState::Lose, UIState::Game}, {UIState::Game}, true},
  };
  for (const Case& c : cases) {
    machine_->_blackList = c.blackList;
    machine_->_openedPanels = c.opened;
    EXPECT_EQ(machine_->IsBuzzy(), c.buzzy);
  }
}

// The list records what went through the machine's requests, not what is visible. That is why
// OurGames on the black list does not make IsBuzzy true, even while that panel is open.
TEST_F(UIStateMachineTest, DirectlyOpenedPanelsAreNeverListed) {
  BootAndSettle();
  Request(UIState::Game, false);
  Driver().RunFrames(2 * kFadeFrames + 2);
  Panel(UIState::OurGames)->Open();  // the in-game panel opens the other-apps list itself
  Driver().RunFrames(kFadeFrames + 1);
  EXPECT_TRUE(Panel(UIState::OurGames)->IsOpen);
  EXPECT_EQ(machine_->_openedPanels, States{UIState::Game});
  EXPECT_EQ(machine_->CurrentPanel.Get(), Panel(UIState::Game));
  machine_->_blackList = {UIState::OurGames};
  EXPECT_FALSE(machine_->IsBuzzy());
}

}  // namespace
