// The level controller: seeding the counters, loading levels (tutorial, title, kits), the outcomes,
// the moves to the next, the same or a chosen level, and the faults it mends.
#include "game/level/GameController.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/localization/Localization.h"
#include "game/level/LevelData.h"
#include "tests/game/level/ControllerFixture.h"

namespace {

using controllertest::ControllerFixture;
using controllertest::FakeVictoryPanel;
using game::LevelDataStruct;
using game::LevelStatusMap;

using Entries = std::vector<std::pair<int, LevelDataStruct>>;

// Copies the counters in the map's own iteration order, so comparing the result with a list checks
// the order as well as the values. An absent map and an empty one both give an empty list.
Entries EntriesOf(const std::optional<LevelStatusMap>& map) {
  Entries out;
  if (map)
    for (const auto& entry : *map) out.push_back(entry);
  return out;
}

// Builds a map by calling Set in list order. The tests that compare through EntriesOf rely on the
// map keeping that order.
LevelStatusMap MapOf(const Entries& entries) {
  LevelStatusMap map;
  for (const auto& [level, counts] : entries) map.Set(level, counts);
  return map;
}

// The templates are levels 1, 2 and 3 at positions 0, 1 and 2. ForceLoadLevel takes a position
// while UpdateLevelData takes a level number, so ForceLoadLevel(2) builds level 3.
class GameControllerTest : public ControllerFixture {
 protected:
  void SetUp() override {
    // The order matters: the base set-up makes the controller that SetLevels fills, and the kits
    // are booted before a test starts a level, so that the first one built can already be dressed.
    ControllerFixture::SetUp();
    SetLevels({1, 2, 3});
    BootKits();
  }

  // The level is live as soon as StartGame returns. The frame lets work put off to the end of the
  // frame finish before the test goes on.
  void Start() {
    controller_->StartGame();
    Driver().RunFrame();
  }
  // The stored copy is the live record: the last change was saved.
  bool Saved() { return prefs.GetString(game::SaveController::kSaveKey) == RecordText(); }
  // Needs a live level, because InLevel goes through Live() without a null check.
  bool HintShown() const { return InLevel("Hint")->ActiveSelf(); }
};

struct SeedCase {
  const char* name;
  // No value means the record has no map at all when the controller starts.
  std::optional<Entries> before;
  Entries after;
  bool saved;
};

// Seeding is decided by the number of entries, not by which levels they name. Levels 1 and 3 are
// two entries for three templates, so level 2 is appended after them. Levels 1, 42 and 3 are
// already three, so level 2 is not added and nothing is written.
TEST_F(GameControllerTest, TheFirstStartSeedsMissingCountersInTemplateOrder) {
  const SeedCase cases[] = {
      {"absent map", std::nullopt, {{1, {}}, {2, {}}, {3, {}}}, true},
      {"fewer entries than templates", Entries{{2, {1, 0}}, {1, {0, 1}}}, {{2, {1, 0}}, {1, {0, 1}}, {3, {}}}, true},
      {"no entry added is still saved", Entries{{1, {}}, {3, {}}}, {{1, {}}, {3, {}}, {2, {}}}, true},
      {"as many entries, one foreign", Entries{{1, {}}, {42, {2, 0}}, {3, {}}}, {{1, {}}, {42, {2, 0}}, {3, {}}}, false},
      {"more entries", Entries{{4, {}}, {5, {}}, {6, {}}, {7, {}}}, {{4, {}}, {5, {}}, {6, {}}, {7, {}}}, false},
  };
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before) Record().LevelsStatus = MapOf(*c.before);
    else Record().LevelsStatus.reset();
    const int writes = prefs.stringWrites;
    // A new controller makes this StartGame a first start. MakeController copies the template list
    // from the fixture's controller, so SetLevels need not run again.
    game::GameController* controller = MakeController("Controller for one case");
    controller->StartGame();
    EXPECT_EQ(EntriesOf(Record().LevelsStatus), c.after);
    EXPECT_EQ(prefs.stringWrites > writes, c.saved);
    ASSERT_NE(controller->_currentLevel.Get(), nullptr);
    // The level hangs under the fixture's levels object, not under the controller, so both are
    // destroyed by hand. The frame then removes them before the next case starts.
    Eng().Destroy(&controller->_currentLevel->Owner());
    Eng().Destroy(&controller->Owner());
    Driver().RunFrame();
  }
}

TEST_F(GameControllerTest, AFirstRunPlaysLevelOneUnderItsTitleDressedInTheWornKits) {
  // Without a map the start has to seed all three counters itself.
  Record().LevelsStatus.reset();
  Start();
  EXPECT_EQ(EntriesOf(Record().LevelsStatus), (Entries{{1, {}}, {2, {}}, {3, {}}}));
  EXPECT_TRUE(Saved());
  EXPECT_EQ(LiveNumber(), 1);
  EXPECT_EQ(Live()->Owner().Parent(), levels_);
  EXPECT_EQ(title_->Text(), "Level 1");
  EXPECT_EQ(Live()->_particleHandler.Get(), effects_);
  // Play ran (the line moved under the controller), then the kits dressed the level.
  EXPECT_EQ(Live()->LineCreator()->_lineObj->Parent(), &controller_->Owner());
  // The "Base/" prefix comes from the first kit the fixture makes, and the level file gives this
  // renderer a null sprite, so the name shows that the kit reached the level.
  EXPECT_EQ(InLevel("Background")->GetComponent<engine::SpriteRenderer>()->GetSprite().texture, "Base/BG.svg");
  EXPECT_EQ(InLevel("Simba")->GetComponent<engine::SpriteRenderer>()->GetSprite().texture, "Base/simba-normal.svg");
}

TEST_F(GameControllerTest, TheTitleFollowsTheLanguage) {
  // Set before the start, because the title is written while the level loads.
  engine::Localization::Get().SetCurrentLanguage("fr");
  Start();
  EXPECT_EQ(title_->Text(), "Niveau 1");
}

// What the victory panel's Next does, what a skip does: counters, saves, the current level and the
// title of the level that follows.
struct MoveCase {
  const char* name;
  // Receives the controller and its live level, since some moves are made through the controller
  // and others are raised by the level itself.
  std::function<void(game::GameController&, game::LevelData&)> act;
  Entries counters;
  const char* title;
};

TEST_F(GameControllerTest, NextAfterAWinAndASkipCountTheLevelAndMoveOn) {
  const MoveCase cases[] = {
      {"won, then Next",
       [](game::GameController& controller, game::LevelData& live) {
         // The win, the count and the move are separate steps. Level 1 must be counted before
         // SetNextLevel, or it would still be the first one never played and would be chosen
         // again.
         live.OnLevelCompleted.Raise();
         controller.UpdateLevelData(true, 1);
         EXPECT_TRUE(controller.SetNextLevel());
       },
       {{1, {1, 0}}, {2, {}}, {3, {}}},
       "Level 2"},
      {"skipped by the rewarded video", [](game::GameController& controller, game::LevelData&) { controller.PassedLevel(); },
       {{1, {0, 1}}, {2, {}}, {3, {}}}, "Level 2"},
      {"skipped by the level itself", [](game::GameController&, game::LevelData& live) { live.Passlevel(); },
       {{1, {0, 1}}, {2, {}}, {3, {}}}, "Level 2"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case begins on level 1 with no counters, so one completion or one skip makes level 2
    // the next choice and the title 1 + 1 = 2.
    Record().LevelsStatus.reset();
    Record().CurrentLevel = 1;
    game::GameController* fresh = MakeController("Controller for one case");
    // Live() reads controller_, so the new controller takes that place for the case and `fresh`
    // holds the fixture's own until the swap back.
    std::swap(controller_, fresh);
    controller_->StartGame();
    // Stays readable after the move, because a replaced level is destroyed only when the frame
    // ends. It must not be used after RunFrame below.
    game::LevelData* first = Live();
    c.act(*controller_, *first);
    EXPECT_EQ(EntriesOf(Record().LevelsStatus), c.counters);
    EXPECT_EQ(Record().CurrentLevel, 2);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(LiveNumber(), 2);
    EXPECT_NE(Live(), first);
    EXPECT_FALSE(first->Owner().ActiveSelf());  // out of play at once, gone at the end of the frame
    EXPECT_EQ(title_->Text(), c.title);
    Driver().RunFrame();
    EXPECT_EQ(LevelCount(), 1u);
    // Must come before the swap back, while Live() still means this case's level.
    Eng().Destroy(&Live()->Owner());
    Eng().Destroy(&controller_->Owner());
    std::swap(controller_, fresh);
    Driver().RunFrame();
  }
}

TEST_F(GameControllerTest, ASkippedLevelIsPassedOverAndTheTitleCountsTheSkip) {
  Start();
  controller_->PassedLevel();  // 1 skipped
  // No frame runs between the two skips: the first has already made level 2 live and current when
  // it returns. Two skipped levels plus one give the title "Level 3".
  controller_->PassedLevel();  // 2 skipped
  EXPECT_EQ(LiveNumber(), 3);
  EXPECT_EQ(title_->Text(), "Level 3");
  EXPECT_EQ(EntriesOf(Record().LevelsStatus), (Entries{{1, {0, 1}}, {2, {0, 1}}, {3, {}}}));
}

TEST_F(GameControllerTest, ReplayAndAChosenLevelLeaveTheRecordAndTheSavesAlone) {
  const struct {
    const char* name;
    std::function<void(game::GameController&)> act;
    int live;
  } cases[] = {
      {"Replay", [](game::GameController& c) { c.Replay(); }, 1},
      {"ForceLoadLevel(2)", [](game::GameController& c) { c.ForceLoadLevel(2); }, 3},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts level 1 back in play, so each case starts from the same level whatever the one before
    // it built. The frame clears the replaced level, which the count at the end would otherwise
    // include.
    controller_->ForceLoadLevel(0);
    Driver().RunFrame();
    game::LevelData* before = Live();
    const std::string text = RecordText();
    const int writes = prefs.stringWrites;
    c.act(*controller_);
    EXPECT_EQ(LiveNumber(), c.live);
    EXPECT_NE(Live(), before);
    EXPECT_EQ(RecordText(), text);
    EXPECT_EQ(prefs.stringWrites, writes);
    EXPECT_EQ(Record().CurrentLevel, 1);
    // The title follows the counters, not the live level: with nothing played it stays at 0 + 1,
    // even while level 3 is up.
    EXPECT_EQ(title_->Text(), "Level 1");
    Driver().RunFrame();
    EXPECT_EQ(LevelCount(), 1u);
  }
}

TEST_F(GameControllerTest, TheFirstOutcomeOpensItsPanelAndDetachesTheController) {
  const struct {
    const char* name;
    bool won;
  } cases[] = {{"won", true}, {"lost", false}};
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The outcome of the previous case detached the controller from its level, so each case needs
    // a newly built one that it listens to.
    controller_->Replay();
    victory_->data.clear();
    victory_->opens = 0;
    lose_->levels.clear();
    lose_->opens = 0;
    game::LevelData* level = Live();
    if (c.won) level->OnLevelCompleted.Raise();
    else level->OnLevelFailed.Raise();
    // Whatever the level raises later, no second panel opens and nothing is counted.
    const std::string text = RecordText();
    level->OnLevelCompleted.Raise();
    level->OnLevelFailed.Raise();
    level->Passlevel();
    EXPECT_EQ(victory_->opens, c.won ? 1 : 0);
    EXPECT_EQ(lose_->opens, c.won ? 0 : 1);
    // The last 1 is the next level number, passed while level 1 still has no counts: the outcome
    // alone counts nothing, that is left to UpdateLevelData.
    if (c.won) EXPECT_EQ(victory_->data, (std::vector<FakeVictoryPanel::Data>{{1, level->LevelCoins(), 1}}));
    else EXPECT_EQ(lose_->levels, std::vector<int>{1});
    EXPECT_EQ(RecordText(), text);
    EXPECT_EQ(Live(), level);  // the decided level stays behind the panel
  }
}

TEST_F(GameControllerTest, TutorialHintsShowOnlyOnALevelNeverCompletedNorSkipped) {
  const struct {
    LevelDataStruct counts;
    bool shown;
  } cases[] = {{{0, 0}, true}, {{1, 0}, false}, {{0, 1}, false}, {{2, 3}, false}};
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.counts.CompletedCount << " completed, " << c.counts.SkipCount << " skipped");
    Record().LevelsStatus->Set(1, c.counts);
    // The counts are read when a level is built, so the change made straight in the record shows
    // only after a rebuild.
    controller_->Replay();
    EXPECT_EQ(HintShown(), c.shown);
  }
}

TEST_F(GameControllerTest, ACompletionForALevelWithoutCountersIsAppended) {
  Start();
  // True adds a completion and false a skip. A level without an entry starts from zero and goes to
  // the end of the map, so 42 becomes {1, 0} and 43 becomes {0, 1}.
  controller_->UpdateLevelData(true, 42);
  controller_->UpdateLevelData(false, 43);
  EXPECT_EQ(EntriesOf(Record().LevelsStatus),
            (Entries{{1, {}}, {2, {}}, {3, {}}, {42, {1, 0}}, {43, {0, 1}}}));
  EXPECT_TRUE(Saved());
  EXPECT_TRUE(log_.Contains("UpdateLevelData"));
}

TEST_F(GameControllerTest, CountersStopAtTheEndOfTheir32BitRange) {
  Start();
  // One more on either counter would overflow a signed int, so both must stay where they are.
  Record().LevelsStatus->Set(2, {INT_MAX, INT_MAX});
  controller_->UpdateLevelData(true, 2);
  controller_->UpdateLevelData(false, 2);
  EXPECT_EQ(Record().LevelsStatus->TryGet(2), (LevelDataStruct{INT_MAX, INT_MAX}));
  EXPECT_TRUE(log_.Contains("32-bit range"));
  // The counts above were set without a save, so this holds only if UpdateLevelData saves even
  // when a counter cannot grow.
  EXPECT_TRUE(Saved());
}

// --- Faults mended ---

TEST_F(GameControllerTest, ANextLevelWithoutATemplateFallsBackToTheFirstTemplate) {
  // A content update removed level 9: the record still names it, and the choice picks it.
  Record().LevelsStatus = MapOf({{9, {}}, {1, {1, 0}}, {2, {1, 0}}, {3, {1, 0}}});
  // Four entries for three templates means nothing is seeded, and level 9 stays the only one never
  // played.
  Start();
  ASSERT_EQ(LiveNumber(), 1);
  // Moves away from level 1, so that the fallback below is a visible change of level.
  controller_->ForceLoadLevel(1);
  ASSERT_EQ(LiveNumber(), 2);
  EXPECT_TRUE(controller_->SetNextLevel());
  EXPECT_TRUE(log_.Contains("Next level is null"));
  EXPECT_EQ(LiveNumber(), 1);
  // The fallback records the level really played, not the 9 that was chosen.
  EXPECT_EQ(Record().CurrentLevel, 1);
  EXPECT_TRUE(Saved());
  controller_->Replay();  // the remembered template is still there to rebuild
  EXPECT_EQ(LiveNumber(), 1);
}

TEST_F(GameControllerTest, AStartWithoutATemplateForTheCurrentLevelPlaysTheFirstAndKeepsTheRecord) {
  Record().CurrentLevel = 7;
  Start();
  EXPECT_EQ(LiveNumber(), 1);
  // Unlike the fallback of SetNextLevel, a start leaves the current level in the record as it was.
  EXPECT_EQ(Record().CurrentLevel, 7);
  EXPECT_TRUE(log_.Contains("no template for the current level 7"));
}

TEST_F(GameControllerTest, ASecondStartReplacesTheLiveLevel) {
  Start();
  game::LevelData* first = Live();
  controller_->StartGame();
  EXPECT_NE(Live(), first);
  EXPECT_FALSE(first->Owner().ActiveSelf());
  // The replaced level still exists until the frame ends, so it can still raise its events.
  // Neither may open a panel.
  first->OnLevelFailed.Raise();
  first->OnLevelCompleted.Raise();
  EXPECT_EQ(lose_->opens + victory_->opens, 0);
  Driver().RunFrame();
  EXPECT_EQ(LevelCount(), 1u);
}

TEST_F(GameControllerTest, MovesBeforeTheFirstStartOnlyLog) {
  const struct {
    const char* name;
    std::function<void(game::GameController&)> act;
  } cases[] = {
      {"Replay", [](game::GameController& c) { c.Replay(); }},
      {"ForceLoadLevel", [](game::GameController& c) { c.ForceLoadLevel(0); }},
      {"SetNextLevel", [](game::GameController& c) { EXPECT_FALSE(c.SetNextLevel()); }},
      {"PassedLevel", [](game::GameController& c) { c.PassedLevel(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = RecordText();
    const int writes = prefs.stringWrites;
    // Cleared for each case, so the message found below comes from this move and not from an
    // earlier one.
    log_.Clear();
    c.act(*controller_);
    EXPECT_EQ(LevelCount(), 0u);
    EXPECT_EQ(RecordText(), text);
    EXPECT_EQ(prefs.stringWrites, writes);
    EXPECT_TRUE(log_.Contains("has not started")) << log_.Dump();
  }
}

TEST_F(GameControllerTest, AChosenPositionOutsideTheListLogsAndKeepsTheLiveLevel) {
  Start();
  game::LevelData* live = Live();
  // One below the first position, the first past the end (valid ones are 0 to 2), and one far
  // outside.
  for (int id : {-1, 3, 100}) {
    SCOPED_TRACE(id);
    log_.Clear();
    controller_->ForceLoadLevel(id);
    EXPECT_TRUE(log_.Contains("no template at position")) << log_.Dump();
    // A level marked for destruction would be gone after this frame, so the checks below also
    // catch a delayed removal.
    Driver().RunFrame();
    EXPECT_EQ(Live(), live);
    EXPECT_TRUE(live->Owner().ActiveSelf());
  }
}

TEST_F(GameControllerTest, ALevelWithoutCountersIsReadAsNeverPlayedAndNothingIsWritten) {
  // As many entries as templates, but level 3 is not among them.
  Record().LevelsStatus = MapOf({{1, {1, 0}}, {2, {1, 0}}, {42, {}}});
  // Three entries match three templates, so the start adds no entry for level 3. The missing
  // counts are read as zero, which is why the hint shows.
  Record().CurrentLevel = 3;
  Start();
  EXPECT_EQ(LiveNumber(), 3);
  EXPECT_TRUE(HintShown());
  EXPECT_TRUE(log_.Contains("has no counters"));
  EXPECT_EQ(EntriesOf(Record().LevelsStatus), (Entries{{1, {1, 0}}, {2, {1, 0}}, {42, {}}}));
}

TEST_F(GameControllerTest, TheReplacedLevelOfAPickerSkipReachesNothing) {
  Start();
  game::LevelData* old = Live();
  // The picker's skip moves on without detaching the old level, which lives to the frame's end.
  EXPECT_TRUE(controller_->SetNextLevel());
  old->OnLevelCompleted.Raise();
  old->OnLevelFailed.Raise();
  // If the controller still listened, this would add a skip to level 1 and move on to level 2.
  old->Passlevel();
  EXPECT_EQ(victory_->opens + lose_->opens, 0);
  EXPECT_EQ(EntriesOf(Record().LevelsStatus), (Entries{{1, {}}, {2, {}}, {3, {}}}));
  EXPECT_EQ(LiveNumber(), 1);  // level 1 is still the first never played
}

}  // namespace
