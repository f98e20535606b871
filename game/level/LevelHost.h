#pragma once
// The host of the level tools and of the app's --level; the game plays levels through
// GameController. It builds the host objects from content/scenes/levelhost.json (the controller's
// transform "GameController", which the drawn line moves under, with the level camera, the drawing
// cursor, the effect player and the parent of the level instances), loads one level file, hands
// the level its effect player and plays it. It keeps the level's first outcome and when it came,
// as the controller listens only to the first.
// The app's --level, the level tools, their tests and the benchmark play levels through it.

#include <cstdint>
#include <string>

#include "engine/scene/Handle.h"

namespace engine {
class Camera;
class Engine;
class GameObject;
class TemplateLoader;
}  // namespace engine

namespace game {

class LevelData;
class ParticleHandler;

class LevelHost {
 public:
  enum class Outcome { None, Completed, Failed, Passed };
  static constexpr const char* kHostTemplate = "scenes/levelhost.json";

  // The loader's registry must hold the level file components (LevelFile::RegisterComponents).
  LevelHost(engine::Engine& engine, engine::TemplateLoader& loader);
  ~LevelHost();
  LevelHost(const LevelHost&) = delete;
  LevelHost& operator=(const LevelHost&) = delete;

  // Builds the host objects once (a path under content/ or an absolute one); false, logged, when
  // the file is bad. The pointer input, when the engine has one, maps through the level camera.
  bool Build(const std::string& hostTemplate = kHostTemplate);
  // Replaces the live level with a new instance of the file and plays it; false, logged, when the
  // file cannot be read (the old level is gone either way).
  bool Load(const std::string& levelPath);

  LevelData* Level() const { return level_.Get(); }
  engine::Camera* Camera() const { return camera_.Get(); }
  engine::GameObject* Controller() const { return controller_.Get(); }
  ParticleHandler* Effects() const { return effects_.Get(); }

  Outcome FirstOutcome() const { return outcome_; }
  // Milliseconds of game time from Play to the first outcome; -1 before it.
  std::int64_t OutcomeMs() const { return outcomeMs_; }
  // Game time since the live level was played.
  std::int64_t MsSinceStart() const;
  // The coins of the live level when its first outcome came.
  int CoinsAtOutcome() const { return coinsAtOutcome_; }

  static const char* OutcomeName(Outcome outcome);

 private:
  void OnOutcome(Outcome outcome);
  std::int64_t NowMicros() const;

  engine::Engine& engine_;
  engine::TemplateLoader& loader_;
  engine::Handle<engine::GameObject> controller_;
  engine::Handle<engine::GameObject> levels_;
  engine::Handle<engine::GameObject> cursor_;
  engine::Handle<engine::Camera> camera_;
  engine::Handle<ParticleHandler> effects_;
  engine::Handle<LevelData> level_;
  Outcome outcome_ = Outcome::None;
  std::int64_t startMicros_ = 0;
  std::int64_t outcomeMs_ = -1;
  int coinsAtOutcome_ = 0;
};

}  // namespace game
