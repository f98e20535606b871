// Whole frames of a shipped level as a player sees them: the level played with its recorded
// solution, the game's in-game bar (the main scene's "GamePanel") drawn over it, frames timed from
// the moment the line comes down through the next 5 s (the busiest second first: the line falls,
// the hazard meets it, characters are hit, effects burst), each frame run, drawn and handed to the
// window. On every renderer path (BenchDevices.h), so the engine's paths stand next to SDL's own
// renderers on the same scene in the same run.
//
// Targets at 540x960: the heaviest level with its bar under 2 ms on the engine's path in a window
// (and at most half of SDL's software renderer in a window), under 0.5 ms headless.
//
// Every level is measured headless; the window paths play one level (INKGUARD_BENCH_LEVEL, a
// level's name such as level12; by default the heaviest headless).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/BenchDevices.h"
#include "engine/EngineStack.h"
#include "engine/HeadlessDriver.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/RegisterAudioComponents.h"
#include "game/boot/MainScene.h"
#include "game/level/LevelChecker.h"
#include "game/level/LevelPlayground.h"
#include "game/level/LevelSolution.h"
#include "game/screens/RegisterScreenComponents.h"

namespace {

constexpr int kTimedFrames = 250;  // 5 s at 20 ms
// The level the window paths play unless INKGUARD_BENCH_LEVEL names another: the one whose frames
// cost the most headless (BM_LevelWithBar/headless/...).
constexpr const char* kHeaviestLevel = "level12";

// The main scene's canvas with only the in-game bar, shown: a template file in a folder of its
// own. Empty (with the reason) when the scene has no such panel.
std::string WriteBarTemplate(std::string& error) {
  std::ifstream in(game::MainScene::Path());
  const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  if (scene.is_discarded() || !scene.contains("objects")) {
    error = "cannot read " + game::MainScene::Path();
    return "";
  }
  for (const nlohmann::json& object : scene["objects"]) {
    if (object.value("name", "") != "Canvas") continue;
    nlohmann::json canvas = object;
    nlohmann::json children = nlohmann::json::array();
    for (nlohmann::json child : object.value("children", nlohmann::json::array())) {
      if (child.value("name", "") != "GamePanel") continue;
      child["active"] = true;
      for (nlohmann::json& component : child["components"])
        if (component.value("type", "") == "CanvasGroup") component["fields"]["alpha"] = 1;
      children.push_back(child);
    }
    if (children.empty()) break;
    canvas["children"] = children;
    std::string folder = (std::filesystem::temp_directory_path() / "inkguard-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
      error = "cannot make a temporary folder";
      return "";
    }
    const std::string path = folder + "/bar.json";
    std::ofstream(path) << nlohmann::json{{"format", 1}, {"root", canvas}}.dump();
    return path;
  }
  error = "the main scene has no Canvas/GamePanel";
  return "";
}

struct Session {
  std::unique_ptr<game::LevelPlayground> playground;
  std::string level;
  game::LevelSolution solution;
  std::int64_t lineMs = -1;
  int framesLeft = 0;
  std::string barFolder;

  ~Session() {
    playground.reset();
    if (!barFolder.empty()) std::filesystem::remove_all(barFolder);
  }

  // Plays the level from its start up to the moment its line comes down.
  bool Replay() {
    if (!playground->Load(level)) return false;
    if (lineMs < 0) {
      game::LevelPlayground::Result first = playground->Run(&solution, solution.EndMs() + 200);
      if (first.lineMs < 0) return false;
      lineMs = first.lineMs;
      if (!playground->Load(level)) return false;
    }
    playground->Run(&solution, lineMs);
    framesLeft = kTimedFrames;
    return true;
  }
};

void BM_LevelWithBar(benchmark::State& state, const bench::BenchPath& path, const std::string& level) {
  if (const std::string why = bench::Unavailable(path); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  engine::Log::SetSink([](const engine::LogEntry&) {});  // every hit is logged at error level
  engine::TemplateResult<game::LevelSolution> solution = game::LevelSolution::Read(game::LevelSolution::PathFor(level));
  if (!solution) {
    state.SkipWithError(solution.Error().Message().c_str());
    engine::Log::SetSink({});
    return;
  }
  std::string error;
  const std::string bar = WriteBarTemplate(error);
  if (bar.empty()) {
    state.SkipWithError(error.c_str());
    engine::Log::SetSink({});
    return;
  }
  {
    Session session;
    session.barFolder = std::filesystem::path(bar).parent_path().string();
    session.level = level;
    session.solution = solution.Value();
    session.playground = std::make_unique<game::LevelPlayground>(bench::DeviceOptions(path));
    engine::EngineStack& stack = session.playground->Stack();
    if (stack.Device() == nullptr) {
      state.SkipWithError("no render device");
    } else {
      engine::ui::RegisterUiComponents(stack.Registry());
      engine::RegisterAudioComponents(stack.Registry());
      game::RegisterAudioComponents(stack.Registry());
      game::RegisterScreenComponents(stack.Registry());
      engine::ui::UiSystem::Of(stack.GetEngine());
      const auto canvas = stack.Loader().Instantiate(bar);
      if (!canvas) {
        state.SkipWithError(canvas.Error().Message().c_str());
      } else if (!session.Replay()) {
        state.SkipWithError("the level or its solution did not play");
      } else {
        engine::RenderDevice& device = *stack.Device();
        for (auto _ : state) {
          if (session.framesLeft == 0) {
            state.PauseTiming();
            session.Replay();
            state.ResumeTiming();
          }
          bench::PumpWindowEvents(device);
          session.playground->Driver().RunFrame();  // the render system presents at its end
          --session.framesLeft;
        }
      }
    }
  }
  engine::Log::SetSink({});
}

const bool kRegistered = [] {
  const char* chosen = std::getenv("INKGUARD_BENCH_LEVEL");
  const std::string windowLevel = chosen != nullptr && *chosen != '\0' ? chosen : kHeaviestLevel;
  for (const bench::BenchPath& path : bench::BenchPaths()) {
    for (const std::string& level : game::LevelChecker::ShippedLevels()) {
      const std::string name = std::filesystem::path(level).stem().string();
      if (path.backend == engine::RenderBackend::Window && name != windowLevel) continue;
      benchmark::RegisterBenchmark(("BM_LevelWithBar/" + std::string(path.name) + "/" + name).c_str(),
                                   BM_LevelWithBar, path, level)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
