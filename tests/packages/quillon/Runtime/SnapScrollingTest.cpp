/*
 * Tests an age list that builds its entries from templates and eases its content onto the nearest
 * one. With n ages, entry i holds n + 1 - i, entry 0 holds none, and a trailing object follows
 * outside the arrays. Each FixedUpdate() selects the entry whose stored position is nearest to the
 * content's y and raises the change event if the selection differs. It then moves the content only
 * if the list isn't held and the scroll speed is at most 400. The tests place the content first,
 * then step once by hand or let the driver run frames.
 */
#include "packages/quillon/Runtime/SnapScrolling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/packages/quillon/QuillonTestSupport.h"

using engine::LogLevel;
using Velmora::Quillon::AgeOption;
using Velmora::Quillon::SnapScrolling;

namespace {

class SnapScrollingTest : public quillontest::QuillonTest {};

// --- Building the list ---------------------------------------------------------------------------

struct BuildCase {
  const char* name;
  // Ages asked for. Three ages make 4 slots with entry 0, and 5 children with the trailing object.
  int count;
  int entries;   // slots of the arrays
  int children;  // entry objects under the list
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class ListBuildTest : public SnapScrollingTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(ListBuildTest, EntriesAgesAndPositions) {
  const BuildCase& c = GetParam();
  const List list = MakeList(nullptr, [&](SnapScrolling& s) { s._count = c.count; });
  SnapScrolling& snap = *list.snap;
  // These sizes are asserted, not just expected, because the loop below indexes by them.
  ASSERT_EQ(snap.EntryCount(), c.entries);
  ASSERT_EQ(static_cast<int>(snap.Owner().ChildCount()), c.children);
  ASSERT_EQ(snap.PanelPositions().size(), static_cast<std::size_t>(c.entries));

  // Entry 0 keeps its template's placement and holds no age.
  EXPECT_EQ(snap.Entry(0)->Age(), 0);
  EXPECT_EQ(snap.PanelPositions()[0], (engine::Vec2{0, 0}));
  // With three ages, entry 1 holds age 3 at y -105 and entry 3 holds age 1 at y -315.
  for (int i = 1; i < c.entries; ++i) {
    AgeOption* entry = snap.Entry(i);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Age(), c.entries - i) << i;
    EXPECT_EQ(entry->_ageText->Text(), std::to_string(c.entries - i)) << i;
    EXPECT_EQ(snap.PanelPositions()[static_cast<std::size_t>(i)], (engine::Vec2{-7.0f, -quillontest::kStep * i})) << i;
  }
  // The trailing entry lies one step after the last age and is never an entry of the list.
  engine::GameObject* trailing = snap.Owner().Child(snap.Owner().ChildCount() - 1);
  // This is the object's own placement, not a content position, so both signs are the reverse of
  // those above: with three ages y is 105 * 4 = 420.
  EXPECT_EQ(trailing->GetComponent<engine::ui::RectTransform>()->AnchoredPosition(),
            (engine::Vec2{7.0f, quillontest::kStep * c.entries}));
  EXPECT_EQ(trailing->GetComponent<AgeOption>()->Age(), 0);
  EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, ListBuildTest,
                         ::testing::Values(BuildCase{"Default", 99, 100, 101}, BuildCase{"Three", 3, 4, 5},
                                           BuildCase{"None", 0, 1, 2}, BuildCase{"NegativeCountsAsNone", -4, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapScrollingTest, BrokenTemplatesAreLoggedAndTheRestOfTheListStands) {
  const List list = MakeList(nullptr, [](SnapScrolling& s) {
    s._count = 2;
    s._firstElementPrefab = quillontest::TestTemplate("missing");
    s._lastElementPrefab = quillontest::TestTemplate("noage");
  });
  // The failed template leaves a null in its slot, so the later entries keep their indices and
  // ages.
  EXPECT_EQ(list.snap->Entry(0), nullptr);
  EXPECT_EQ(list.snap->Entry(1)->Age(), 2);
  EXPECT_EQ(list.snap->Entry(2)->Age(), 1);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "_firstElementPrefab")) << log_.Dump();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "missing.json")) << log_.Dump();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "_lastElementPrefab: the root of")) << log_.Dump();
  // Nothing selectable is lost: the nearest entry is still found, and the broken one is none.
  Select(list, 0);
  // Slot 0 still has a position and can be the nearest, so callers must expect null from
  // GetCurrentElement().
  EXPECT_EQ(list.snap->GetCurrentElement(), nullptr);
  Select(list, 1);
  EXPECT_EQ(list.snap->GetCurrentElement()->Age(), 2);
}

// --- Snapping after a release ---------------------------------------------------------------------

struct ReleaseCase {
  const char* name;
  float y;  // the content's position when the pointer lifts
  int index;
  int age;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ReleaseTest : public SnapScrollingTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, EasesOntoTheNearestEntry) {
  const ReleaseCase& c = GetParam();
  const List list = MakeList();
  // Held while the content is placed, so that the easing starts from the position at release.
  list.snap->Scrolling(true);
  // The sideways offset of 30 shows below that x returns to 0. It does not go to the -7 in the
  // stored positions, of which only y is used as the target.
  list.content->SetAnchoredPosition({30.0f, c.y});
  list.snap->Scrolling(false);

  const float target = list.snap->PanelPositions()[static_cast<std::size_t>(c.index)].y;
  float previousGap = std::fabs(c.y - target);
  Driver().RunFrames(5);
  const float gap = std::fabs(list.content->AnchoredPosition().y - target);
  EXPECT_LT(gap, previousGap);  // it moves toward the entry from the first steps
  Driver().RunFrames(1000);
  EXPECT_NEAR(list.content->AnchoredPosition().y, target, 0.1f);  // float easing settles within a hair
  EXPECT_EQ(list.content->AnchoredPosition().x, 0.0f);
  EXPECT_EQ(list.snap->SelectedIndex(), c.index);
  EXPECT_EQ(list.snap->GetCurrentElement()->Age(), c.age);
}

// Entry 17 stands at y -1785 and entry 18 at -1890. A release at -1845 is 60 from the first and 45
// from the second, so it takes 18, age 100 - 18 = 82. At -1837.5 both are 52.5 away and the lower
// index wins. Beyond either end the end entry is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseTest,
    ::testing::Values(ReleaseCase{"NearerTheUpperEntry", -quillontest::kStep * 17 - 40, 17, 83},
                      ReleaseCase{"NearerTheLowerEntry", -quillontest::kStep * 17 - 60, 18, 82},
                      ReleaseCase{"HalfwayTakesTheLowerIndex", -quillontest::kStep * 17 - 52.5f, 17, 83},
                      ReleaseCase{"PastTheFirstEnd", 300.0f, 0, 0},
                      ReleaseCase{"PastTheLastEnd", -quillontest::kStep * 99 - 500, 99, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- One snapping step: inertia and easing --------------------------------------------------------

struct StepCase {
  const char* name;
  float y;
  float speed;  // vertical velocity of the scroll area
  bool held;
  bool inertiaAfter;
  // True if this one step moved the content.
  bool eased;
  int index;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepTest : public SnapScrollingTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, InertiaAndEasing) {
  const StepCase& c = GetParam();
  const List list = MakeList();
  // Switched on first, so that a false afterwards means it was cut.
  list.scroll->SetInertia(true);
  list.snap->Scrolling(c.held);
  list.content->SetAnchoredPosition({0.0f, c.y});
  list.scroll->SetVelocity({0.0f, c.speed});
  // Called directly, with no frame run, so the scroll area can't carry the content along by its
  // own velocity and any change in y comes from the easing.
  list.snap->FixedUpdate();
  EXPECT_EQ(list.scroll->Inertia(), c.inertiaAfter);
  EXPECT_EQ(list.content->AnchoredPosition().y != c.y, c.eased);
  EXPECT_EQ(list.snap->SelectedIndex(), c.index);
}

// y -4220 is 20 beyond entry 40 at -4200: near enough to select it, far enough for a step of
// easing to show.
constexpr float kMid = -quillontest::kStep * 40 - 20;

// The size of the speed counts, not its sign. Below 400 the list eases and cuts inertia, at
// exactly 400 it eases but keeps inertia, and above 400 it does neither unless the content is past
// an end, where inertia is cut. While held, inertia stays and nothing is eased, but the selection
// still follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepTest,
    ::testing::Values(StepCase{"SlowEasesAndCutsInertia", kMid, 399.0f, false, false, true, 40},
                      StepCase{"AtTheThresholdEasesAndKeepsInertia", kMid, -400.0f, false, true, true, 40},
                      StepCase{"FastKeepsMoving", kMid, 401.0f, false, true, false, 40},
                      StepCase{"HeldIsNeverEasedButStillSelects", kMid, 0.0f, true, true, false, 40},
                      StepCase{"FastPastTheFirstEndLosesInertia", 50.0f, 1000.0f, false, false, false, 0},
                      StepCase{"FastPastTheLastEndLosesInertia", -quillontest::kStep * 99 - 50, -1000.0f, false, false,
                               false, 99},
                      StepCase{"HeldPastAnEndKeepsInertia", 50.0f, 1000.0f, true, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapScrollingTest, ADragOfTheScrollAreaCountsAsHeld) {
  const List list = MakeList();
  list.content->SetAnchoredPosition({0.0f, kMid});
  // The drag goes through the scroll area and Scrolling() is never called, so the list must learn
  // of the hold from there.
  list.scroll->OnBeginDrag({});
  list.snap->FixedUpdate();
  EXPECT_EQ(list.content->AnchoredPosition().y, kMid);
  list.scroll->OnEndDrag({});
  list.snap->FixedUpdate();
  EXPECT_NE(list.content->AnchoredPosition().y, kMid);
}

TEST_F(SnapScrollingTest, ChangeEventsOnlyWhenTheNearestEntryChanges) {
  const List list = MakeList();
  std::vector<int> ages;
  // An entry that is null would be recorded as -1, which is no age in the list.
  list.snap->OnAgeOptionChanged.Add(engine::BindCallable<void(AgeOption*)>(
      this, 1, [&ages](AgeOption* entry) { ages.push_back(entry != nullptr ? entry->Age() : -1); }));
  list.snap->FixedUpdate();  // entry 0 was already the nearest
  Select(list, 5);
  Select(list, 0);
  Select(list, 5);
  Select(list, 5);
  list.snap->FixedUpdate();
  // Six steps give three events: 100 - 5 = 95, back to 0, then 95 again. Selecting entry 5 a
  // second time and the extra step add nothing.
  EXPECT_EQ(ages, (std::vector<int>{95, 0, 95}));
}

}  // namespace
