/*
 * Runs one level at a time inside a controller scene and records how it ends. Build makes that
 * scene from a template and finds its camera, effects, cursor and level parent; Load calls it when
 * needed, retires the previous level, starts the new one and subscribes to its three outcome
 * events. The first event to arrive fixes the outcome, its time and the coins until the next Load.
 * Times are taken from the engine's clock, counted from the start of the level.
 */
#include "game/level/LevelHost.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/templates/TemplateLoader.h"
#include "game/level/CharacterViewDataFile.h"
#include "game/level/LevelData.h"
#include "game/level/LevelFile.h"
#include "game/level/ParticleHandler.h"

namespace game {

LevelHost::LevelHost(engine::Engine& engine, engine::TemplateLoader& loader) : engine_(engine), loader_(loader) {}

LevelHost::~LevelHost() {
  // The level may outlive its host (a test that keeps the scene): it must not call back into it.
  if (LevelData* level = level_.Get()) {
    // The empty lambdas are never run; owner and number pair each removal with its Add in Load, so
    // the numbers must match there.
    level->OnLevelCompleted.Remove(engine::BindCallable<void()>(this, 1, [] {}));
    level->OnLevelFailed.Remove(engine::BindCallable<void()>(this, 2, [] {}));
    level->OnLevelPassed.Remove(engine::BindCallable<void()>(this, 3, [] {}));
  }
}

const char* LevelHost::OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::None: return "none";
    case Outcome::Completed: return "completed";
    case Outcome::Failed: return "failed";
    case Outcome::Passed: return "passed";
  }
  // Reached only by a value outside the enum.
  return "none";
}

bool LevelHost::Build(const std::string& hostTemplate) {
  if (controller_) return true;
  engine::TemplateResult<engine::GameObject*> made = loader_.Instantiate(CharacterViewDataFile::Resolve(hostTemplate));
  if (!made) return false;
  engine::GameObject* controller = made.Value();
  controller_ = controller;
  const auto find = [controller](const char* name) {
    engine::GameObject* found = controller->FindChild(name);
    if (found == nullptr)
      engine::Log::Error(engine::StrCat("Level host ", controller->Path(), ": no child named \"", name, "\""));
    return found;
  };
  engine::GameObject* cameraObject = find("Main Camera");
  engine::GameObject* effectsObject = find("ParticleHandler");
  cursor_ = find("DrawCursor");
  levels_ = find("Levels");
  camera_ = cameraObject != nullptr ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  effects_ = effectsObject != nullptr ? effectsObject->GetComponent<ParticleHandler>() : nullptr;
  // Tested after all four lookups, so one attempt logs every missing child. A child that lacks its
  // component is reported only by the message below.
  if (!camera_ || !effects_ || !cursor_ || !levels_) {
    engine::Log::Error(engine::StrCat("Level host ", hostTemplate,
                                      ": needs \"Main Camera\" (Camera), \"ParticleHandler\", \"DrawCursor\" and \"Levels\""));
    return false;
  }
  // Optional: an engine without pointer input still builds the host.
  if (engine::PointerInput* input = engine_.FindSubsystem<engine::PointerInput>()) input->SetCamera(camera_.Get());
  return true;
}

bool LevelHost::Load(const std::string& levelPath) {
  if (!controller_ && !Build()) return false;
  // Replaced as a replay replaces it: gone at the end of the frame, its teardown cancelling its
  // countdowns; its outcomes are no longer heard.
  if (LevelData* old = level_.Get()) {
    // Clear drops every listener of the old level, not just those of this host.
    old->OnLevelCompleted.Clear();
    old->OnLevelFailed.Clear();
    old->OnLevelPassed.Clear();
    engine_.Destroy(&old->Owner());
  }
  // Reset before the new file is read, so a failed load reports no outcome rather than the
  // previous level's.
  outcome_ = Outcome::None;
  outcomeMs_ = -1;
  coinsAtOutcome_ = 0;
  engine::TemplateResult<LevelData*> loaded = LevelFile::Instantiate(loader_, levelPath, levels_.Get());
  if (!loaded) return false;
  LevelData* level = loaded.Value();
  level_ = level;
  level->_particleHandler = effects_;
  level->Play(camera_.Get(), cursor_.Get(), controller_.Get());
  // Outcome times count from the moment Play returns, leaving out loading and wiring.
  startMicros_ = NowMicros();
  level->OnLevelCompleted.Add(engine::BindCallable<void()>(this, 1, [this] { OnOutcome(Outcome::Completed); }));
  level->OnLevelFailed.Add(engine::BindCallable<void()>(this, 2, [this] { OnOutcome(Outcome::Failed); }));
  level->OnLevelPassed.Add(engine::BindCallable<void()>(this, 3, [this] { OnOutcome(Outcome::Passed); }));
  engine::Log::Info(engine::StrCat("Level ", level->LevelNumber(), " from ", levelPath, " is playing"));
  return true;
}

void LevelHost::OnOutcome(Outcome outcome) {
  // The level goes on evaluating after its first outcome and can complete again with a larger
  // reward; later events must not overwrite the recorded time and coins.
  if (outcome_ != Outcome::None) return;
  outcome_ = outcome;
  outcomeMs_ = MsSinceStart();
  coinsAtOutcome_ = level_ ? level_->LevelCoins() : 0;
  engine::Log::Info(engine::StrCat("Level outcome: ", OutcomeName(outcome), " at ", outcomeMs_, " ms"));
}

std::int64_t LevelHost::NowMicros() const {
  // Rounded, not truncated: 0.7 s held as 0.69999999 gives 700000, where truncation would give
  // 699999 and then 699 ms.
  return static_cast<std::int64_t>(std::llround(engine_.GetTime().TimeSinceStart() * 1e6));
}

// Whole milliseconds, the remainder dropped: 1999 microseconds count as 1 ms.
std::int64_t LevelHost::MsSinceStart() const { return (NowMicros() - startMicros_) / 1000; }

}  // namespace game
