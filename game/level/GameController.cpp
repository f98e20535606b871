/*
 * Keeps one level in play, built from a template, and reacts to the events that level raises. The
 * ways of changing level share one path: the old level is detached and removed, _currentPfb names
 * the template, and LoadLevel builds it, fills _currentLevel and subscribes to it. A win or a loss
 * detaches the level and opens a panel; a pass counts a skip and moves on. StartGame must come
 * first, because it binds the save controller that LoadLevel and the counters need.
 */
#include "game/level/GameController.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/input/PointerInput.h"
#include "engine/localization/Localization.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "game/custom/CustomizationController.h"
#include "game/level/CharacterViewDataFile.h"
#include "game/level/LevelData.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelListFile.h"
#include "game/save/SaveController.h"
#include "game/screens/LosingPanelBase.h"
#include "game/screens/VictoryPanelBase.h"

namespace game {
namespace {

// Counters are 32-bit fields; sums are taken in 64 bits and stop at the end of the range.
int AddOne(int count, int levelId, const char* what) {
  const std::int64_t sum = static_cast<std::int64_t>(count) + 1;
  // At 2147483647 the sum is 2147483648, which is over the limit, so the old count is returned
  // with a warning instead of wrapping to a negative number.
  if (sum > std::numeric_limits<int>::max()) {
    engine::Log::Warning(engine::StrCat("GameController: the ", what, " of level ", levelId,
                                        " is at the end of the 32-bit range; kept at ", count));
    return count;
  }
  return static_cast<int>(sum);
}

}  // namespace

// Members are destroyed in reverse order, so the loader goes before the registry it was
// constructed with. Swapping the two declarations would reverse that.
struct GameController::Building {
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::TemplateLoader> loader;
};

// Defined here and not in the header because destroying the unique_ptr needs Building to be a
// complete type.
GameController::GameController() = default;
GameController::~GameController() = default;

// Built on first use and kept for later levels. The components are registered before the loader is
// constructed on the registry.
engine::TemplateLoader& GameController::Loader() {
  if (!building_) {
    building_ = std::make_unique<Building>();
    LevelFile::RegisterComponents(building_->registry);
    building_->loader = std::make_unique<engine::TemplateLoader>(GetEngine(), building_->registry);
  }
  return *building_->loader;
}

// The operation name goes into the log line, so a call made too early can be traced to its method.
bool GameController::Started(const char* operation) const {
  if (started_) return true;
  engine::Log::Error(engine::StrCat("GameController.", operation, ": the game has not started; nothing done"));
  return false;
}

std::shared_ptr<const LevelTemplate> GameController::FindTemplate(int levelNumber) const {
  // Null entries are skipped, and with duplicate numbers the earlier list position wins.
  for (const std::shared_ptr<const LevelTemplate>& level : levelDatas)
    if (level != nullptr && level->LevelNumber == levelNumber) return level;
  return nullptr;
}

void GameController::StartGame() {
  if (!started_) {
    SaveController* save = SaveController::instance.Get();
    // Returns with started_ still false, so a later call can try again once a save controller
    // exists.
    if (save == nullptr) {
      engine::Log::Error("GameController.StartGame: no save controller; the game does not start");
      return;
    }
    _saveController = save;
    started_ = true;
    // Seeding is decided by size alone: with 5 templates and 3 entries the walk offers all 5
    // numbers, each with zero counts; with 5 entries it is not run.
    SaveData& data = save->SaveData;
    // With as many entries as templates or more, nothing is added, even if a template is missing.
    if (!data.LevelsStatus || data.LevelsStatus->Size() < levelDatas.size()) {
      if (!data.LevelsStatus) data.LevelsStatus.emplace();
      for (const std::shared_ptr<const LevelTemplate>& level : levelDatas)
        if (level != nullptr) data.LevelsStatus->Add(level->LevelNumber, {});
      save->ForceSave(true);  // after every seeding walk, also one that added nothing
    }
  }
  // Read again through the handle, because later calls skip the block above and the controller
  // bound back then may have been destroyed since.
  SaveController* save = _saveController.Get();
  if (save == nullptr) {
    engine::Log::Error("GameController.StartGame: the save controller is gone; nothing loaded");
    return;
  }
  std::shared_ptr<const LevelTemplate> level = FindTemplate(save->SaveData.CurrentLevel);
  if (level == nullptr) {
    // Only the front entry is tried as the fallback, so a null first entry counts as having no
    // templates.
    if (levelDatas.empty() || levelDatas.front() == nullptr) {
      engine::Log::Error("GameController.StartGame: there are no level templates; nothing loaded");
      return;
    }
    level = levelDatas.front();
    engine::Log::Warning(engine::StrCat("GameController.StartGame: no template for the current level ",
                                        save->SaveData.CurrentLevel, "; playing the first one (", level->LevelNumber,
                                        ") and leaving the record as it is"));
  }
  // Never two live levels: a second start replaces the first.
  Unsubscribe();
  // Reached only once a template has been found, so the failed exits above leave a running level
  // untouched.
  RemoveLiveLevel();
  _currentPfb = std::move(level);
  LoadLevel();
}

std::string GameController::LevelTitle(int playedLevels) {
  // Widened before adding one, so the largest int does not overflow. With 4 levels played the
  // number shown is 5, after the translated term.
  const std::string args[] = {engine::Localization::Get().Translate("Level"),
                              std::to_string(static_cast<std::int64_t>(playedLevels) + 1)};
  return engine::FormatText("{0} {1}", args);
}

std::string GameController::Title() const {
  // Without a bound save controller the count is taken as 0, which gives the number 1.
  const SaveController* save = _saveController.Get();
  return LevelTitle(save != nullptr ? save->SaveData.PLayedLvlCount() : 0);
}

// Builds _currentPfb under _parent and puts it in play. Callers remove the previous level first,
// since this method overwrites _currentLevel without destroying what it named. The decided flag is
// cleared before the early exits, so it is false even when nothing gets built.
void GameController::LoadLevel() {
  decided_ = false;
  SaveController* save = _saveController.Get();
  if (save == nullptr || _currentPfb == nullptr) return;
  engine::TemplateResult<LevelData*> made = LevelFile::Instantiate(Loader(), *_currentPfb->parsed, _parent.Get());
  if (!made) {
    engine::Log::Error(engine::StrCat("GameController: level ", _currentPfb->LevelNumber, " (", _currentPfb->path,
                                      ") could not be built: ", made.Error().Message()));
    // The old level is already gone here, so the controller is left with no live level.
    // _currentPfb is kept, so Replay can try the same template again.
    _currentLevel.Reset();
    return;
  }
  LevelData* level = made.Value();
  _currentLevel = level;
  engine::Log::Info(engine::StrCat("Play level ", level->LevelNumber(), " (", _currentPfb->path, ")"));

  // Starts at zero counts, which stand when the record has no entry for this level.
  LevelDataStruct counts;
  if (std::optional<LevelDataStruct> found =
          save->SaveData.LevelsStatus ? save->SaveData.LevelsStatus->TryGet(level->LevelNumber()) : std::nullopt) {
    counts = *found;
  } else {
    engine::Log::Warning(engine::StrCat("GameController: level ", level->LevelNumber(),
                                        " has no counters in the record; read as never played"));
  }
  // One earlier completion or one earlier skip is enough to drop the tutorial: counts of {0, 1}
  // disable it just as {1, 0} do.
  if (counts.CompletedCount >= 1) level->DisableTutor();
  if (counts.SkipCount >= 1) level->DisableTutor();

  if (engine::ui::TextLabel* title = _textScore.Get()) title->SetText(Title());
  level->_particleHandler = _particleHandler;
  // The drags reach the drawing area through the point query under the level camera.
  if (engine::PointerInput* input = GetEngine().FindSubsystem<engine::PointerInput>(); input != nullptr && _camera)
    input->SetCamera(_camera.Get());
  // The particle handler and the input camera are set before this call, so the level starts with
  // both in place. The outcome events are connected after it, and the looks are applied last, to
  // the characters and objects of the level just built.
  level->Play(_camera.Get(), _drawCour.Get(), &Owner());
  Subscribe();
  if (CustomizationController* kits = _customizationController.Get()) {
    kits->SetCharacters(level->Characters());
    kits->SetCustom(level->GetCustomObjs(), level->LineCreator());
  } else {
    engine::Log::Warning("GameController: no customization controller; the level keeps its authored looks");
  }
}

// Builds the listener for both Add and Remove. A std::function cannot be compared, so the key,
// made of this controller and the id, is what lets a freshly built listener match the one added
// earlier. The level's handle is captured by value, so each listener remembers which level it was
// made for.
engine::Listener<void()> GameController::OutcomeListener(unsigned id, void (GameController::*handler)(),
                                                        const engine::Handle<LevelData>& from) {
  engine::ListenerKey key;
  key.target = this;
  std::memcpy(key.function.data(), &id, sizeof(id));
  // Only the live level speaks to the controller: a replaced level that is still around until the
  // end of its frame (the picker's skip leaves it attached) reaches nothing.
  std::function<void()> call = [this, handler, from] {
    if (from.IsAlive() && from == _currentLevel) (this->*handler)();
  };
  return engine::Listener<void()>(key, std::move(call), LifeToken(), true);
}

// The ids 1 to 4 must stay the same here and in Unsubscribe, or the removal would look for a key
// that was never added.
void GameController::Subscribe() {
  LevelData* level = _currentLevel.Get();
  if (level == nullptr) return;
  level->OnLevelCompleted.Add(OutcomeListener(1, &GameController::Completedlevel, _currentLevel));
  level->OnLevelFailed.Add(OutcomeListener(2, &GameController::FailedLevel, _currentLevel));
  level->OnLevelPassed.Add(OutcomeListener(3, &GameController::PassedLevel, _currentLevel));
  level->OnUpdateScore.Add(OutcomeListener(4, &GameController::UpdateScore, _currentLevel));
}

// Finds the level through _currentLevel, so it must run before RemoveLiveLevel clears that handle;
// afterwards it does nothing.
void GameController::Unsubscribe() {
  LevelData* level = _currentLevel.Get();
  if (level == nullptr) return;
  level->OnLevelCompleted.Remove(OutcomeListener(1, &GameController::Completedlevel, _currentLevel));
  level->OnLevelFailed.Remove(OutcomeListener(2, &GameController::FailedLevel, _currentLevel));
  level->OnLevelPassed.Remove(OutcomeListener(3, &GameController::PassedLevel, _currentLevel));
  level->OnUpdateScore.Remove(OutcomeListener(4, &GameController::UpdateScore, _currentLevel));
}

void GameController::RemoveLiveLevel() {
  LevelData* level = _currentLevel.Get();
  // Cleared before anything is switched off, so an outcome raised by the old level during its
  // removal fails the live-level test in its listener.
  _currentLevel.Reset();
  if (level == nullptr) return;
  // Destroyed at the end of the frame; until then it must neither collide with the new level nor
  // show. Its line lives under the controller, outside the level's tree.
  if (LineCreator* creator = level->LineCreator())
    if (engine::GameObject* line = creator->_lineObj.Get()) line->SetActive(false);
  level->Owner().SetActive(false);
  GetEngine().Destroy(&level->Owner());
}

// Detaches first, so a loss reported after the win cannot open a second panel. The level stays in
// _currentLevel behind the panel until a replay or the next level removes it. No counter changes
// here.
void GameController::Completedlevel() {
  Unsubscribe();
  decided_ = true;
  LevelData* level = _currentLevel.Get();
  VictoryPanelBase* victory = _victory.Get();
  if (level == nullptr) return;
  if (victory == nullptr) {
    engine::Log::Error(engine::StrCat("GameController: level ", level->LevelNumber(), " is won but there is no victory panel"));
    return;
  }
  victory->SetData(level->LevelNumber(), level->LevelCoins(), 1);
  victory->Open().Forget();
}

// Mirrors the win: the first outcome detaches the level, so a later win is not heard. The level is
// marked decided even when the panel is missing.
void GameController::FailedLevel() {
  Unsubscribe();
  decided_ = true;
  LevelData* level = _currentLevel.Get();
  LosingPanelBase* lose = _lose.Get();
  if (level == nullptr) return;
  if (lose == nullptr) {
    engine::Log::Error(engine::StrCat("GameController: level ", level->LevelNumber(), " is lost but there is no losing panel"));
    return;
  }
  lose->SetData(level->LevelNumber());
  lose->Open().Forget();
}

void GameController::UpdateLevelData(bool isCompleted, int levelId) {
  engine::Log::Error("UpdateLevelData");
  SaveController* save = _saveController.Get();
  if (save == nullptr) {
    engine::Log::Error(engine::StrCat("GameController.UpdateLevelData: no save controller; level ", levelId,
                                      " is not counted"));
    return;
  }
  SaveData& data = save->SaveData;
  if (!data.LevelsStatus) data.LevelsStatus.emplace();
  // TryGet hands back a copy, so the changed counts must be stored again with Set. A completion
  // turns {2, 1} into {3, 1}, and a skip turns it into {2, 2}.
  if (std::optional<LevelDataStruct> counts = data.LevelsStatus->TryGet(levelId)) {
    if (isCompleted) counts->CompletedCount = AddOne(counts->CompletedCount, levelId, "completion count");
    else counts->SkipCount = AddOne(counts->SkipCount, levelId, "skip count");
    data.LevelsStatus->Set(levelId, *counts);  // keeps its place in the map
  } else {
    // A level with no entry starts with this one event: {1, 0} for a completion, {0, 1} for a
    // skip.
    data.LevelsStatus->Set(levelId, isCompleted ? LevelDataStruct{1, 0} : LevelDataStruct{0, 1});
  }
  save->ForceSave(true);
}

// The new number is stored and saved before the level is built, so true means that a template was
// chosen and recorded, not that its build succeeded. It does not unsubscribe; clearing
// _currentLevel is enough to silence a level still attached.
bool GameController::SetNextLevel() {
  if (!Started("SetNextLevel")) return false;
  SaveController* save = _saveController.Get();
  if (save == nullptr) return false;
  // The save controller chooses the number. Nothing has been removed at this point, so a false
  // return leaves the live level as it was.
  const std::optional<int> next = save->RandomUplayedLevel();
  std::shared_ptr<const LevelTemplate> level = next ? FindTemplate(*next) : nullptr;
  if (level == nullptr) {
    engine::Log::Error("Next level is null");
    if (levelDatas.empty() || levelDatas.front() == nullptr) return false;
    // The record names a level no template carries: go on with the first one rather than leave
    // the player on a decided level with nowhere to go.
    level = levelDatas.front();
    engine::Log::Warning(engine::StrCat("GameController.SetNextLevel: ",
                                        next ? engine::StrCat("no template for level ", *next) : "no level to choose",
                                        "; playing the first one (", level->LevelNumber, ")"));
  }
  RemoveLiveLevel();
  _currentPfb = std::move(level);
  save->SaveData.CurrentLevel = _currentPfb->LevelNumber;
  save->ForceSave(true);
  LoadLevel();
  return true;
}

void GameController::PassedLevel() {
  if (!Started("PassedLevel")) return;
  Unsubscribe();
  const LevelData* level = _currentLevel.Get();
  // After a failed build there is no live level, but the template that was tried still gives the
  // number, so that level can be skipped too.
  const int number = level != nullptr ? level->LevelNumber() : (_currentPfb ? _currentPfb->LevelNumber : 0);
  if (level == nullptr && _currentPfb == nullptr) {
    engine::Log::Error("GameController.PassedLevel: no level to skip");
    return;
  }
  // Counted before the move, so the choice of the next level already sees this skip in the record.
  UpdateLevelData(false, number);
  SetNextLevel();
}

// _currentPfb is unchanged, so LoadLevel builds the same template. It also reads the counters
// again, so a completion recorded in the meantime turns the tutorial off.
void GameController::Replay() {
  if (!Started("Replay")) return;
  Unsubscribe();
  RemoveLiveLevel();
  LoadLevel();
}

// The id is a list position, not a LevelNumber: 0 is the first template whatever its number.
// CurrentLevel is not touched, so the next StartGame goes back to the recorded level.
void GameController::ForceLoadLevel(int id) {
  if (!Started("ForceLoadLevel")) return;
  if (id < 0 || static_cast<std::size_t>(id) >= levelDatas.size() || levelDatas[static_cast<std::size_t>(id)] == nullptr) {
    engine::Log::Error(engine::StrCat("GameController.ForceLoadLevel: no template at position ", id, " (", levelDatas.size(),
                                      " templates); the live level stays"));
    return;
  }
  Unsubscribe();
  RemoveLiveLevel();
  _currentPfb = levelDatas[static_cast<std::size_t>(id)];
  LoadLevel();
}

void GameController::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GameController>("GameController")
      .Field("levelDatas",
             [](GameController& c, engine::FieldReader& r) {
               // The template stores a path, which is checked and then read as a level list. A bad
               // path or an unreadable list fails the field with its reason.
               std::string path;
               if (!r.Read(path)) return false;
               if (std::string why = CharacterViewDataFile::WhyNotNamable(path); !why.empty())
                 return r.Fail("\"" + path + "\": " + why);
               engine::TemplateResult<std::shared_ptr<const LevelTemplateList>> list = LevelListFile::Get(path);
               if (!list) return r.Fail("cannot read the level list: " + list.Error().Message());
               // Copies the list of shared pointers, so the templates themselves are shared with
               // the loaded list and not duplicated.
               c.levelDatas = *list.Value();
               return true;
             })
      .Field("_camera", &GameController::_camera)
      .Field("_drawCour", &GameController::_drawCour)
      .Field("_lose", &GameController::_lose)
      .Field("_victory", &GameController::_victory)
      .Field("_customizationController", &GameController::_customizationController)
      .Field("_parent", &GameController::_parent)
      .Field("_textScore", &GameController::_textScore)
      .Field("_particleHandler", &GameController::_particleHandler);
}

}  // namespace game
