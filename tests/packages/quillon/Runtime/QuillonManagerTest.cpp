/*
 * Checks an age screen from the stored value to the confirm and later runs. A confirm goes from
 * the selected list entry through the apply button to the manager, which stores user_age, raises
 * OnApplyUserAge and, if authored to destroy itself, removes the screen at the end of the frame.
 * Ages run against the indices: in the default list entry i holds 100 - i, while entry 0 holds no
 * age. Whether an age counts as stored depends on the key being present, not on its value.
 */
#include "packages/quillon/Runtime/QuillonManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/packages/quillon/QuillonTestSupport.h"

using engine::LogLevel;
using Velmora::Quillon::QuillonManager;
using Velmora::Quillon::SnapScrolling;

namespace {

class QuillonManagerTest : public quillontest::QuillonTest {
 protected:
  // The screen built in code: its own canvas at a scene root, the list and the apply button. The
  // apply button starts non-interactable, as the shipped screen does.
  void MakeScreen(bool autoDestroy = true) {
    engine::GameObject* root = testsupport::MakeCanvas(Eng(), "AgeScreen");
    // Kept inactive until every field is set, so that the manager doesn't wake with a null list or
    // button.
    root->SetActive(false);
    list_ = MakeList(root, [](SnapScrolling&) {});
    apply_ = testsupport::MakeButton(Eng(), root, "Apply", 540, 300);
    apply_->SetInteractable(false);
    manager_ = root->AddComponent<QuillonManager>();
    manager_->_autoDestory = autoDestroy;
    manager_->_snapScrollingAge = list_.snap;
    manager_->_applyButton = apply_;
    screen_ = root;
    root->SetActive(true);
  }

  void Listen(bool throws = false) {
    // The age is recorded before the throw, so announced_ shows that a failing listener was
    // reached.
    QuillonManager::OnApplyUserAge.Add(engine::BindCallable<void(int)>(this, 1, [this, throws](int age) {
      announced_.push_back(age);
      if (throws) throw std::runtime_error("listener broke");
    }));
  }

  List list_;
  engine::ui::Button* apply_ = nullptr;
  QuillonManager* manager_ = nullptr;
  // A handle, because the tests ask whether the screen is alive after it may have been destroyed.
  // The raw pointers above dangle from then on.
  engine::Handle<engine::GameObject> screen_;
  std::vector<int> announced_;
};

// --- The stored age -----------------------------------------------------------------------------

struct StoredCase {
  const char* name;
  bool hasKey;
  bool asText;
  int value;
  bool found;
  int age;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredAgeTest : public QuillonManagerTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredAgeTest, ReportsThePresenceOfTheKey) {
  const StoredCase& c = GetParam();
  // A text under the key still counts as a stored age, though it reads as 0.
  if (c.hasKey && c.asText) prefs.SetString("user_age", "x");
  else if (c.hasKey) prefs.SetInt("user_age", c.value);
  // -1 is no expected result, so the check below also shows that a missing key sets the age to 0.
  int age = -1;
  EXPECT_EQ(QuillonManager::TryGetUserAge(age), c.found);
  EXPECT_EQ(age, c.age);
  EXPECT_EQ(QuillonManager::IsAgeReady(), c.found);
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, StoredAgeTest,
                         ::testing::Values(StoredCase{"None", false, false, 0, false, 0},
                                           StoredCase{"Zero", true, false, 0, true, 0},
                                           StoredCase{"Thirty", true, false, 30, true, 30},
                                           StoredCase{"NotAnInteger", true, true, 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The confirm ----------------------------------------------------------------------------------

struct ConfirmCase {
  const char* name;
  int index;           // the entry selected when the button is pressed
  bool forceButtonOn;  // the scene left the button interactable whatever the selection
  bool autoDestroy;
  bool listenerThrows;
  int stored;  // -1: nothing stored
  bool gone;   // the screen's object is destroyed at the end of the frame
};
void PrintTo(const ConfirmCase& c, std::ostream* os) { *os << c.name; }

class ConfirmTest : public QuillonManagerTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmTest, StoresAnnouncesAndGoes) {
  const ConfirmCase& c = GetParam();
  MakeScreen(c.autoDestroy);
  Listen(c.listenerThrows);
  // Select() runs one list step, which also updates the apply button. Entry 82 gives age 100 - 82
  // = 18 and entry 1 gives 99.
  Select(list_, c.index);
  EXPECT_EQ(apply_->Interactable(), c.index != 0);
  // Done after the selection, which sets the button itself. With the button forced on, the manager
  // has to turn entry 0 down on its own: nothing is stored or announced, and the screen stays.
  if (c.forceButtonOn) apply_->SetInteractable(true);
  apply_->Press();

  // The key is checked apart from the value, since -1 below is only the fallback for a missing
  // key.
  EXPECT_EQ(prefs.HasKey("user_age"), c.stored >= 0);
  EXPECT_EQ(prefs.GetInt("user_age", -1), c.stored);
  EXPECT_EQ(announced_, c.stored >= 0 ? std::vector<int>{c.stored} : std::vector<int>{});
  EXPECT_TRUE(screen_.IsAlive());  // it goes at the end of the frame
  Driver().RunFrame();
  EXPECT_EQ(!screen_.IsAlive(), c.gone);
  // An exception from a listener ends in the log and doesn't stop the confirm: the age was stored
  // and the screen goes as usual.
  EXPECT_EQ(log_.Contains(LogLevel::Error, "listener broke"), c.listenerThrows) << log_.Dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfirmTest,
                         ::testing::Values(ConfirmCase{"AnAge", 82, false, true, false, 18, true},
                                           ConfirmCase{"TheOldest", 1, false, true, false, 99, true},
                                           ConfirmCase{"EntryZeroDoesNothing", 0, true, true, false, -1, false},
                                           ConfirmCase{"AFailingListenerIsLoggedAndTheScreenGoes", 82, false, true,
                                                       true, 18, true},
                                           ConfirmCase{"AuthoredToStay", 82, false, false, false, 18, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuillonManagerTest, AScreenThatStaysAnnouncesEveryConfirm) {
  MakeScreen(false);
  Listen();
  Select(list_, 82);
  apply_->Press();
  // Entry 70 holds age 30, which replaces the stored 18.
  Select(list_, 70);
  apply_->Press();
  EXPECT_EQ(announced_, (std::vector<int>{18, 30}));
  EXPECT_EQ(prefs.GetInt("user_age"), 30);
}

TEST_F(QuillonManagerTest, ADoubleClickInOneFrameConfirmsOnce) {
  MakeScreen();
  Listen();
  Select(list_, 82);
  apply_->Press();
  // The screen still exists here, as it goes only at the end of the frame, so the manager must
  // ignore this press itself; otherwise 18 would be announced twice.
  apply_->Press();
  EXPECT_EQ(announced_, (std::vector<int>{18}));
}

TEST_F(QuillonManagerTest, TheButtonFollowsTheSelection) {
  MakeScreen();
  // Going back to entry 0 must switch the button off again, not just leave it off at the start.
  const std::vector<std::pair<int, bool>> steps{{40, true}, {0, false}, {99, true}, {0, false}};
  for (const auto& [index, on] : steps) {
    Select(list_, index);
    EXPECT_EQ(apply_->Interactable(), on) << index;
  }
}

// --- Later runs -----------------------------------------------------------------------------------

TEST_F(QuillonManagerTest, WithAStoredAgeTheScreenLivesExactlyOneFrame) {
  // 0 is used on purpose: a check of the value instead of the key would take it for no age and
  // keep the screen.
  prefs.SetInt("user_age", 0);
  MakeScreen();
  EXPECT_TRUE(screen_.IsAlive());
  EXPECT_EQ(list_.snap->EntryCount(), 100);  // it still builds its list in that frame
  Driver().RunFrame();
  EXPECT_FALSE(screen_.IsAlive());
  EXPECT_EQ(prefs.GetInt("user_age"), 0);
}

TEST_F(QuillonManagerTest, AuthoredToStayItShowsAgainOnLaterRuns) {
  // The stored age alone doesn't remove the screen; that also takes the auto-destroy setting,
  // which is off here.
  prefs.SetInt("user_age", 40);
  MakeScreen(false);
  Driver().RunFrames(3);
  EXPECT_TRUE(screen_.IsAlive());
}

}  // namespace
