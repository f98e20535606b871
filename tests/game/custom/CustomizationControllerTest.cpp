// The kits controller: the boot repair of the saved slot lists, the two equip operations and every
// apply step, on a live level and on the images outside the levels.
#include "game/custom/CustomizationController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/custom/OtherCustomObject.h"
#include "tests/game/level/ControllerFixture.h"

namespace {

using controllertest::ControllerFixture;
using controllertest::MakeKit;
using game::CustomType;
using game::PartialCustomData;
using game::PartialCustomEquipData;

// Keeps list order and repeated slots, so a test can see both where the repair appended and that
// it left twins alone.
std::vector<int> SlotsOf(const std::vector<PartialCustomEquipData>& list) {
  std::vector<int> out;
  for (const auto& e : list) out.push_back(static_cast<int>(e.CustomType));
  return out;
}

std::vector<PartialCustomEquipData> Worn(std::vector<std::pair<int, std::string>> entries) {
  std::vector<PartialCustomEquipData> out;
  for (auto& [slot, key] : entries) out.emplace_back(static_cast<CustomType>(slot), key);
  return out;
}

// Entry i is slot i. Tests rely on this when they overwrite by index: entry 1 is BG and entry 6 is
// Falling.
std::vector<PartialCustomEquipData> AllWorn(const std::string& key) {
  std::vector<PartialCustomEquipData> out;
  for (int i = 0; i < game::kCustomTypeCount; ++i) out.emplace_back(static_cast<CustomType>(i), key);
  return out;
}

// Level 1 is set up for every test, but not started. Tests on a live level call BootKits and then
// StartLevel themselves.
class CustomizationControllerTest : public ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    SetLevels({1});
  }
  // The frame after StartGame is needed before a test looks up objects in the level.
  void StartLevel() {
    controller_->StartGame();
    Driver().RunFrame();
  }
  // Returns a reference into the live renderer, so a text that must outlast an equip has to be
  // copied first. Needs a started level, like the two helpers below it.
  const std::string& SpriteOf(const std::string& object) {
    return InLevel(object)->GetComponent<engine::SpriteRenderer>()->GetSprite().texture;
  }
  const std::string& GroundFill() {
    return InLevel("Ground")->GetComponent<engine::SpriteShapeRenderer>()->Profile().fillTexture;
  }
  const std::string& LineTexture() { return Live()->LineCreator()->_lineRenderer->Material().texture; }
  // Compares the stored text with the record as it stands now, so a change made after the last
  // save, or never saved, makes this false.
  bool Saved() { return prefs.GetString(game::SaveController::kSaveKey) == RecordText(); }
};

// An absent worn means that the record has no list at all, which is a different start from a list
// with gaps.
struct RepairCase {
  const char* name;
  std::optional<std::vector<PartialCustomEquipData>> worn;
  std::vector<int> wornSlots;  // after the boot, in list order
};

TEST_F(CustomizationControllerTest, BootRepairsTheSlotListsAndAlwaysSaves) {
  const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::vector<PartialCustomEquipData> twelveWithATwin = AllWorn("Base");
  // The list still has twelve entries, and the repair goes by that count: the twin stays and slot
  // 3 is not added.
  twelveWithATwin[3] = PartialCustomEquipData(CustomType::Bomb, "Red");  // slot 3 missing, slot 0 twice
  const RepairCase cases[] = {
      {"fresh record", std::nullopt, all},
      {"slots 11, 0 and 5 only", Worn({{11, "Red"}, {0, "Red"}, {5, "Base"}}), {11, 0, 5, 1, 2, 3, 4, 6, 7, 8, 9, 10}},
      {"twelve entries, one slot twice", twelveWithATwin, SlotsOf(twelveWithATwin)},
      {"nothing to repair", AllWorn("Red"), all},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists are set before the boot because the repair reads them from the record. The owned
    // list is dropped in each case and has to be built again.
    Record().CurrentCustomPartialKeys = c.worn;
    Record().BuyedCustomPartial.reset();
    const int writes = prefs.stringWrites;
    auto* kits = Eng().CreateObject("Kits for one case")->AddComponent<game::CustomizationController>();
    // The task is not awaited. The repair and the save happen before its first wait, so the checks
    // can follow without running a frame.
    kits->Boot().Forget();
    EXPECT_GT(prefs.stringWrites, writes);
    EXPECT_TRUE(Saved());
    ASSERT_TRUE(Record().CurrentCustomPartialKeys);
    // Entries found keep their places and the missing slots follow in rising order: 11, 0, 5 is
    // extended by 1, 2, 3, 4, 6, 7, 8, 9, 10, three kept and nine added.
    EXPECT_EQ(SlotsOf(*Record().CurrentCustomPartialKeys), c.wornSlots);
    // Entries that were there keep their keys; added ones wear "Base".
    for (std::size_t i = 0; i < Record().CurrentCustomPartialKeys->size(); ++i) {
      const PartialCustomEquipData& entry = (*Record().CurrentCustomPartialKeys)[i];
      // In the second case entries 0 to 2 must still read Red, Red, Base, and the nine after them
      // Base. In the twin case entry 3 keeps "Red".
      EXPECT_EQ(entry.Key, c.worn && i < c.worn->size() ? (*c.worn)[i].Key : "Base");
    }
    ASSERT_TRUE(Record().BuyedCustomPartial);
    ASSERT_EQ(Record().BuyedCustomPartial->size(), 12u);
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ((*Record().BuyedCustomPartial)[static_cast<std::size_t>(i)],
                PartialCustomData(static_cast<CustomType>(i)));
    Eng().Destroy(&kits->Owner());
    Driver().RunFrame();
  }
}

TEST_F(CustomizationControllerTest, BootTakesTheFullSetKeyAndWaitsItsDelayAfterTheRepair) {
  // Has to be in the record before Boot, which copies it into _currentCustomizationKey.
  Record().CurrentCustomizationUI = "Red";
  kits_->SetDelayInMS(100);
  kits_->Boot().Forget();
  EXPECT_EQ(kits_->_currentCustomizationKey, "Red");
  EXPECT_TRUE(Record().CurrentCustomPartialKeys);  // repaired inside the call
  // The repaired list is there while IsBooted is still false, so code that waits for IsBooted also
  // waits out the delay.
  EXPECT_FALSE(kits_->IsBooted);
  // 140 ms leaves 40 ms beyond the delay of 100 for the frame in which the wait ends.
  Driver().RunForMs(140);
  EXPECT_TRUE(kits_->IsBooted);
}

// equip is a plain function pointer, so the lambdas can't capture and get the controller as an
// argument. The texts are the textures expected afterwards; fullSet is the saved key of the full
// set.
struct EquipCase {
  const char* name;
  void (*equip)(game::CustomizationController&);
  const char* bg;
  const char* crate;
  const char* ground;
  const char* line;
  const char* simba;
  const char* marmon;
  const char* fullSet;
};

TEST_F(CustomizationControllerTest, AnEquipRedressesTheLiveLevelAtOnce) {
  const EquipCase cases[] = {
      {"full set", [](game::CustomizationController& k) { k.SetCurretnCustom("Red"); }, "Red/BG.svg",
       "Red/Falling.svg", "Red/ground-fill.svg", "Red/line.svg", "Red/simba-normal.svg", "Red/marmon-normal.svg", "Red"},
      {"full set through its event",
       [](game::CustomizationController&) { game::CustomizationController::OnSetCustomAll.Raise("Red"); }, "Red/BG.svg",
       "Red/Falling.svg", "Red/ground-fill.svg", "Red/line.svg", "Red/simba-normal.svg", "Red/marmon-normal.svg", "Red"},
      {"background and line",
       [](game::CustomizationController& k) { k.SetPartialCustom("Red", {CustomType::BG, CustomType::Line}); },
       "Red/BG.svg", "Base/Falling.svg", "Base/ground-fill.svg", "Red/line.svg", "Base/simba-normal.svg",
       "Base/marmon-normal.svg", "Base"},
      {"the two characters through the event",
       [](game::CustomizationController&) {
         // The event is static and the lambda ignores the controller, so this case passes only if
         // the controller listens to the event itself.
         game::CustomizationController::OnSetCustomPartial.Raise(
             "Red", {CustomType::CharacterSimba, CustomType::CharacterMarmon});
       },
       "Base/BG.svg", "Base/Falling.svg", "Base/ground-fill.svg", "Base/line.svg", "Red/simba-normal.svg",
       "Red/marmon-normal.svg", "Base"},
      {"no slot at all", [](game::CustomizationController& k) { k.SetPartialCustom("Red", {}); }, "Base/BG.svg",
       "Base/Falling.svg", "Base/ground-fill.svg", "Base/line.svg", "Base/simba-normal.svg", "Base/marmon-normal.svg",
       "Base"},
  };
  BootKits();
  StartLevel();
  // A copy, not a reference: it holds the picture from before the equips for comparison in every
  // case.
  const std::string bully = SpriteOf("Bully");
  for (const EquipCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from Base. Without this the crate would still be Red from the case before,
    // where the partial equips expect Base. The reset saves too, so it comes before the write
    // count is taken.
    kits_->SetCurretnCustom("Base");
    const int writes = prefs.stringWrites;
    c.equip(*kits_);
    // This holds for the case with no slots as well: an equip that changes nothing is still
    // written.
    EXPECT_GT(prefs.stringWrites, writes);
    EXPECT_TRUE(Saved());
    // A partial equip leaves the full-set key alone, so after Red on two slots it still reads
    // "Base".
    EXPECT_EQ(Record().CurrentCustomizationUI, c.fullSet);
    EXPECT_EQ(SpriteOf("Background"), c.bg);
    EXPECT_EQ(SpriteOf("Crate"), c.crate);
    EXPECT_EQ(GroundFill(), c.ground);
    EXPECT_EQ(LineTexture(), c.line);
    EXPECT_EQ(SpriteOf("Simba"), c.simba);
    EXPECT_EQ(SpriteOf("Marmon"), c.marmon);
    EXPECT_EQ(SpriteOf("Bully"), bully);  // other kinds keep the level's look
  }
}

TEST_F(CustomizationControllerTest, ObjectsKeepTheirAuthoredSizeAndAnEmptyOneTakesTheKits) {
  BootKits();
  StartLevel();
  // The crate was authored at 0.6 x 0.6 and keeps that size under the kit's texture. The
  // background has no size of its own to keep and takes 2 x 3 from the kit.
  const engine::Sprite crate = InLevel("Crate")->GetComponent<engine::SpriteRenderer>()->GetSprite();
  EXPECT_EQ(crate.size, (engine::Vec2{0.6f, 0.6f}));
  const engine::Sprite background = InLevel("Background")->GetComponent<engine::SpriteRenderer>()->GetSprite();
  EXPECT_EQ(background.size, (engine::Vec2{2.0f, 3.0f}));
}

TEST_F(CustomizationControllerTest, WithNoLevelLoadedAnEquipDressesOnlyTheImagesOutsideLevels) {
  engine::GameObject* cursor = Eng().CreateObject("Cursor");
  auto* cursorSlot = cursor->AddComponent<game::OtherCustomObject>();
  cursorSlot->_customType(CustomType::Drow);
  cursorSlot->_spriteRenderer(cursor->AddComponent<engine::SpriteRenderer>());
  engine::GameObject* menu = Eng().CreateObject("MenuBackground");
  auto* menuSlot = menu->AddComponent<game::OtherCustomObject>();
  menuSlot->_customType(CustomType::BG);
  // This object has an image in place of a sprite renderer. The kit's picture has to reach it as a
  // texture path.
  menuSlot->_image = menu->AddComponent<engine::ui::Image>();
  // The list is filled before the boot because the boot already dresses it in Base. The null in
  // the middle has to be skipped without losing the entry after it.
  kits_->_objects = {cursorSlot, nullptr, menuSlot};
  BootKits();
  EXPECT_EQ(cursor->GetComponent<engine::SpriteRenderer>()->GetSprite().texture, "Base/Drow.svg");
  EXPECT_EQ(menu->GetComponent<engine::ui::Image>()->Sprite(), "Base/BG.svg");
  kits_->SetCurretnCustom("Red");
  EXPECT_EQ(cursor->GetComponent<engine::SpriteRenderer>()->GetSprite().texture, "Red/Drow.svg");
  EXPECT_EQ(menu->GetComponent<engine::ui::Image>()->Sprite(), "Red/BG.svg");
  EXPECT_EQ(LevelCount(), 0u);
}

TEST_F(CustomizationControllerTest, AWornKeyWithoutAKitShowsBaseAndKeepsTheSavedKey) {
  const struct {
    const char* name;
    const char* key;
  } cases[] = {{"a kit a later version dropped", "Retired"},
               {"a path, which is never read", "kits/red/kit.json"},
               {"a key of another case", "red"}};
  BootKits();
  StartLevel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Red goes on first so that the fallback can be seen: background and Simba have to change from
    // Red to Base, while the crate, which is not in the partial equip, stays Red.
    kits_->SetCurretnCustom("Red");
    kits_->SetPartialCustom(c.key, {CustomType::BG, CustomType::CharacterSimba});
    EXPECT_EQ(SpriteOf("Background"), "Base/BG.svg");
    EXPECT_EQ(SpriteOf("Simba"), "Base/simba-normal.svg");
    EXPECT_EQ(SpriteOf("Crate"), "Red/Falling.svg");
    // Entry 1 is BG. The key is saved as it was given, although Base is shown, so the fallback
    // affects the look and not the record.
    EXPECT_EQ((*Record().CurrentCustomPartialKeys)[1].Key, c.key);
    // The log is not cleared between cases. The quoted key tells this case's warning from those
    // before it.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, std::string("no kit \"") + c.key + "\""));
  }
}

TEST_F(CustomizationControllerTest, ASlotWithoutAWornEntryWearsBaseAndTheFirstOfTwinsCounts) {
  std::vector<PartialCustomEquipData> worn = AllWorn("Red");
  worn[1] = PartialCustomEquipData(CustomType::Falling, "Red");  // no BG entry, and Falling twice:
  worn[6] = PartialCustomEquipData(CustomType::Falling, "Base");  // "Red" first
  Record().CurrentCustomPartialKeys = worn;
  BootKits();
  StartLevel();
  // No entry names BG any more, and a list of twelve gets no repair, so the slot falls back to
  // Base although every other slot but one wears Red.
  EXPECT_EQ(SpriteOf("Background"), "Base/BG.svg");
  EXPECT_EQ(SpriteOf("Crate"), "Red/Falling.svg");
  // Before this call entry 1 says Red and entry 6 says Base. Reading and writing both take the
  // first match; a write to entry 6 would leave the crate Red.
  kits_->SetPartialCustom("Base", {CustomType::Falling});  // writes the first entry of the slot
  EXPECT_EQ(SpriteOf("Crate"), "Base/Falling.svg");
  EXPECT_EQ((*Record().CurrentCustomPartialKeys)[1].Key, "Base");
  EXPECT_EQ(Record().CurrentCustomPartialKeys->size(), 12u);  // twelve entries: not repaired
}

TEST_F(CustomizationControllerTest, AKitWithoutASlotsPictureBlanksThatSlot) {
  // The kit is added before the boot and has a picture for Bomb alone. A kit that exists but lacks
  // a picture blanks the slot; falling back to Base is for keys without any kit.
  kits_->_datas.push_back(MakeKit("Hollow", {CustomType::Bomb}));
  BootKits();
  StartLevel();
  kits_->SetCurretnCustom("Hollow");
  EXPECT_EQ(SpriteOf("Background"), "");
  EXPECT_EQ(SpriteOf("Crate"), "");
  EXPECT_EQ(GroundFill(), "Hollow/ground-fill.svg");  // shape, material and looks are the kit's own
}

TEST_F(CustomizationControllerTest, AnObjectThatCannotWearTheGroundSlotIsReportedAndTheRestIsDressed) {
  // Replaces the levels from SetUp, so it has to come before StartLevel.
  SetLevels({1}, /*oddGround=*/true);
  BootKits();
  StartLevel();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Odd")) << log_.Dump();
  kits_->SetCurretnCustom("Red");
  EXPECT_EQ(SpriteOf("Background"), "Red/BG.svg");
  EXPECT_EQ(GroundFill(), "Red/ground-fill.svg");
  // The odd object keeps its own picture, and the slots around it are dressed as usual: one
  // failure does not end the pass.
  EXPECT_EQ(SpriteOf("Odd"), "art/ball.svg");
}

TEST_F(CustomizationControllerTest, AnEquipOverADestroyedCharacterPlaysItsDestructionAgainInTheNewKit) {
  BootKits();
  StartLevel();
  game::BaseCharacter* simba = InLevel("Simba")->GetComponent<game::BaseCharacter>();
  // The reduction is large enough to destroy the character in one call, which the assertion after
  // it makes sure of.
  simba->ForceHpReduction(1000.0f);
  ASSERT_EQ(simba->CharacterState(), game::CharacterState::Destroyed);
  EXPECT_EQ(SpriteOf("Simba"), "Base/simba-destroyed.svg");
  kits_->SetCurretnCustom("Red");
  EXPECT_EQ(SpriteOf("Simba"), "Red/simba-destroyed.svg");
  // The equip plays the destruction again to get the new picture, and the character has to end up
  // inactive, not come back into play.
  EXPECT_FALSE(InLevel("Simba")->ActiveSelf());
}

TEST_F(CustomizationControllerTest, ALevelWithoutALineCreatorKeepsTheRememberedLine) {
  BootKits();
  StartLevel();
  // Taken before SetCustom so that the test can look at the same line afterwards. The null passed
  // there must not overwrite the one the controller holds.
  game::LineCreator* line = Live()->LineCreator();
  kits_->SetCustom(Live()->GetCustomObjs(), nullptr);
  kits_->SetCurretnCustom("Red");
  EXPECT_EQ(line->_lineRenderer->Material().texture, "Red/line.svg");
}

TEST_F(CustomizationControllerTest, WithoutASaveControllerTheBootDoesNothing) {
  // Cleared before the new controller is created, so that its boot finds no save controller.
  game::SaveController::instance.Reset();
  auto* kits = Eng().CreateObject("Unbound kits")->AddComponent<game::CustomizationController>();
  kits->Boot().Forget();
  // The two frames rule out a boot that is merely late: IsBooted has to stay false.
  Driver().RunFrames(2);
  EXPECT_FALSE(kits->IsBooted);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "no save controller"));
  // An equip without a save controller must not touch the record, which still names "Base" as the
  // full set.
  kits->SetCurretnCustom("Red");
  EXPECT_EQ(Record().CurrentCustomizationUI, "Base");
}

}  // namespace
