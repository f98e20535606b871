#pragma once
// Runs the sequence of levels: owns the ordered list of level templates and the one live level,
// starts play when the in-game panel asks for it, replaces the live level on replay, on the move to
// the next level and on a skip, and turns the live level's first outcome into the victory or the
// losing panel. It is the only writer of the per-level counters (SaveData.LevelsStatus) and of
// SaveData.CurrentLevel, and saves each change at once with the cloud copy.
//
// A template's LevelNumber is the key of its counters and the value of CurrentLevel; the title
// shows the term "Level" and the count of levels played (completions and skips) plus one.
//
// Sound behaviour where the plain rules would go wrong:
// - A next level with no template (a record naming a level that a content update removed) logs
//   "Next level is null" and moves to the first template, so the victory panel never gets stuck;
//   StartGame with no template for CurrentLevel plays the first template and leaves the record.
// - There is never more than one live level: StartGame replaces a live one like Replay does, and a
//   replaced level leaves the physics and the picture at once (it is destroyed at the end of the
//   frame).
// - Replay, ForceLoadLevel, SetNextLevel and PassedLevel before the first StartGame, and
//   ForceLoadLevel with a position outside the list, only log.
// - A level whose counters are missing reads {0, 0} with a warning, and nothing is written.
// - Counters are summed in 64 bits and kept inside the 32-bit range.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/TextLabel.h"
#include "game/level/LevelTemplate.h"
#include "game/level/ParticleHandler.h"

namespace engine {
class ComponentRegistry;
class TemplateLoader;
}  // namespace engine

namespace game {

class CustomizationController;
class LevelData;
class LosingPanelBase;
class SaveController;
class VictoryPanelBase;

class GameController : public engine::Component {
 public:
  GameController();
  ~GameController() override;

  // Authored.
  LevelTemplateList levelDatas;  // the play order: seeding and the test picker follow it
  engine::Handle<engine::Camera> _camera;
  engine::Handle<engine::GameObject> _drawCour;
  engine::Handle<LosingPanelBase> _lose;
  engine::Handle<VictoryPanelBase> _victory;
  engine::Handle<CustomizationController> _customizationController;
  engine::Handle<engine::GameObject> _parent;  // level instances are made under it
  engine::Handle<engine::ui::TextLabel> _textScore;
  engine::Handle<ParticleHandler> _particleHandler;

  // Run time.
  engine::Handle<LevelData> _currentLevel;
  std::shared_ptr<const LevelTemplate> _currentPfb;
  engine::Handle<SaveController> _saveController;  // fixed by the first StartGame

  // First call: binds the save owner and seeds missing counters; every call: plays CurrentLevel.
  void StartGame();
  // Replaces the live level with the one the next-level choice names, stores and saves its number.
  // False only when there is nothing to play (before StartGame, or no templates at all).
  bool SetNextLevel();
  // Rebuilds the live level from the same template; nothing is saved.
  void Replay();
  // Records a skip of the live level and moves to the next one.
  void PassedLevel();
  // One more completion (or skip) for levelId, saved.
  void UpdateLevelData(bool isCompleted, int levelId);
  // Plays the template at that list position; nothing is saved.
  void ForceLoadLevel(int id);
  const LevelTemplateList& GetAllLevels() const { return levelDatas; }
  // The live level's outcome has reached the controller (its panel is up); false again for the
  // next level built.
  bool IsDecided() const { return decided_; }

  // The level title of the in-game bar and of the end-of-level panels: the term "Level" and the
  // number of levels played so far (completions and skips) plus one.
  static std::string LevelTitle(int playedLevels);
  // The title for the record as it stands (no levels played before the first StartGame).
  std::string Title() const;

  // Template fields: levelDatas (a level list file under content/), _camera, _drawCour, _lose,
  // _victory, _customizationController, _parent, _textScore, _particleHandler.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  void LoadLevel();
  // The handler of one of the level's outcome events, heard only while that level is the live one.
  engine::Listener<void()> OutcomeListener(unsigned id, void (GameController::*handler)(),
                                           const engine::Handle<LevelData>& from);
  void Subscribe();
  void Unsubscribe();
  void Completedlevel();
  void FailedLevel();
  void UpdateScore() {}
  // Takes the live level out of play now and destroys it at the end of the frame.
  void RemoveLiveLevel();
  // The first template with that number, or none.
  std::shared_ptr<const LevelTemplate> FindTemplate(int levelNumber) const;
  // Logs and answers false before the first StartGame.
  bool Started(const char* operation) const;
  engine::TemplateLoader& Loader();

  // Levels are built by a loader of their own, which knows every component a level file may name.
  struct Building;
  std::unique_ptr<Building> building_;
  bool started_ = false;
  bool decided_ = false;
};

}  // namespace game
