/*
 * Owns an engine stack, a frame driver and a level host, and runs a level frame by frame without
 * the game around it. Load starts a level and hooks its line event, Run feeds pointer input and
 * steps frames, and Report gathers the outcome and the characters. All times come from the host's
 * clock for the live level, so Load has to succeed before Run has a level to play.
 */
#include "game/level/LevelPlayground.h"

#include "engine/Engine.h"
#include "engine/EngineStack.h"
#include "engine/HeadlessDriver.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "game/level/CharacterViewDataFile.h"
#include "game/level/LevelData.h"
#include "game/level/LevelFile.h"
#include "game/level/SolutionPlayer.h"

namespace game {

namespace {

// The options are a function static because the render constructor passes their address on. They
// are built at the first use.
const engine::RenderDeviceOptions& HeadlessDevice() {
  static const engine::RenderDeviceOptions device = [] {
    engine::RenderDeviceOptions d;
    d.backend = engine::RenderBackend::Headless;
    d.contentDir = CharacterViewDataFile::ContentDir();
    return d;
  }();
  return device;
}

}  // namespace

LevelPlayground::LevelPlayground(bool render) : LevelPlayground(render ? &HeadlessDevice() : nullptr) {}

LevelPlayground::LevelPlayground(const engine::RenderDeviceOptions& device) : LevelPlayground(&device) {}

// A null device leaves the render options unset. The stack comes first because the driver and the
// host are built on its engine, and the components are registered before the host can load a level
// that names them.
LevelPlayground::LevelPlayground(const engine::RenderDeviceOptions* device) {
  engine::EngineStackOptions options;
  if (device != nullptr) options.render = *device;
  stack_ = std::make_unique<engine::EngineStack>(options);
  driver_ = std::make_unique<engine::HeadlessDriver>(stack_->GetEngine());
  LevelFile::RegisterComponents(stack_->Registry());
  host_ = std::make_unique<LevelHost>(stack_->GetEngine(), stack_->Loader());
}

// The host and the driver work on the engine that the stack owns, so the stack goes last.
LevelPlayground::~LevelPlayground() {
  host_.reset();
  driver_.reset();
  stack_.reset();
}

engine::Engine& LevelPlayground::GetEngine() { return stack_->GetEngine(); }

bool LevelPlayground::Load(const std::string& levelPath) {
  // Cleared before the load, so a failed load or a level without a line reports -1 and not the
  // time of the previous level.
  lineMs_ = -1;
  if (!host_->Load(levelPath)) return false;
  if (LineCreator* line = host_->Level()->LineCreator())
    line->OnLineCtreated.Add(engine::BindCallable<void()>(this, 1, [this] { lineMs_ = host_->MsSinceStart(); }));
  return true;
}

LevelPlayground::Result LevelPlayground::Run(const LevelSolution* solution, std::int64_t maxMs,
                                             std::int64_t afterOutcomeMs,
                                             const std::function<void(std::int64_t)>& onFrame) {
  std::unique_ptr<SolutionPlayer> player;
  if (solution != nullptr) player = std::make_unique<SolutionPlayer>(*solution);
  // This is the frame time at which the loop noticed the outcome, not OutcomeMs. Noticed at 3000
  // with afterOutcomeMs 500, the loop stops at the first frame start from 3500 on, and later still
  // if the solution has input left.
  std::int64_t outcomeSeenAt = -1;
  while (host_->MsSinceStart() < maxMs) {
    const std::int64_t now = host_->MsSinceStart();
    if (host_->FirstOutcome() != LevelHost::Outcome::None) {
      if (outcomeSeenAt < 0) outcomeSeenAt = now;
      if (now - outcomeSeenAt >= afterOutcomeMs && (player == nullptr || player->Finished())) break;
    }
    // Input goes in before the frame runs, so that frame already sees it. The limit is tested
    // between frames: with maxMs 50 and 20 ms frames, frames start at 0, 20 and 40 and the run
    // ends at 60.
    if (player && host_->Camera() != nullptr) player->Advance(now, stack_->Input(), *host_->Camera());
    if (onFrame) onFrame(now);
    driver_->RunFrame();
  }
  return Report();
}

LevelPlayground::Result LevelPlayground::Report() const {
  Result result;
  result.outcome = host_->FirstOutcome();
  result.outcomeMs = host_->OutcomeMs();
  result.coins = host_->CoinsAtOutcome();
  result.lineMs = lineMs_;
  result.ranMs = host_->MsSinceStart();
  if (const LevelData* level = host_->Level()) {
    for (const engine::Handle<BaseCharacter>& handle : level->Characters()) {
      // The handle of a destroyed character gives null, so such a character is missing from the
      // report.
      if (const BaseCharacter* c = handle.Get())
        result.characters.push_back({c->Owner().Name(), c->IsPositive(), c->CharacterState(), c->CharacterHP()});
    }
  }
  return result;
}

bool LevelPlayground::SavePng(const std::string& path) const {
  engine::RenderDevice* device = stack_->Device();
  engine::RenderSystem* render = stack_->Render();
  if (device == nullptr || render == nullptr) return false;
  render->RenderFrame();
  return device->SavePng(path);
}

}  // namespace game
