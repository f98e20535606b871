#include "fuzz/FuzzTargets.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

#include "app/DrawingArea.h"
#include "app/InputScript.h"
#include "engine/Engine.h"
#include "engine/EngineStack.h"
#include "engine/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/WallClock.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/TemplateLoader.h"
#include "game/boot/MainScene.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelHost.h"
#include "game/save/SaveDataText.h"
#include "platform/DesktopKits.h"
#include "platform/PlatformSettings.h"
#include "platform/launch/WorkerTasks.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// One folder per process for the files the targets write, emptied before each input.
class Scratch {
 public:
  static Scratch& Get() {
    static Scratch scratch;
    return scratch;
  }
  ~Scratch() {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  // A fresh, empty folder for this input.
  fs::path Fresh() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder(), ec);
    return Folder();
  }
  // Writes the input as `name` in a fresh folder and answers its path.
  std::string Write(const char* name, const std::uint8_t* data, std::size_t size) {
    const fs::path file = Fresh() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file.string();
  }

 private:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "inkguard-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
  }
  fs::path Folder() const { return root_ / "input"; }

  fs::path root_;
};

// The game logs plenty about bad input; none of it is of use here, and writing it slows the run.
class Quiet {
 public:
  Quiet() : previous_(engine::Log::SetSink([](const engine::LogEntry&) {})) {}
  ~Quiet() { engine::Log::SetSink(std::move(previous_)); }

 private:
  engine::Log::Sink previous_;
};

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken property: %s\n", what);
  std::abort();
}

engine::ManualWallClock Clock() { return engine::ManualWallClock(engine::MakeUtc(2024, 3, 15, 9, 30, 0), 3 * 3600); }

std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

int SaveText(const std::uint8_t* data, std::size_t size) {
  Quiet quiet;
  const engine::ManualWallClock clock = Clock();
  game::SaveDataText::ReadResult first = game::SaveDataText::Read(Text(data, size), clock);
  if (!first.data) return 0;
  const std::string once = game::SaveDataText::Write(*first.data);
  // Bytes that are not UTF-8 come back as U+FFFD, so a text at the cap may grow past it; the
  // writer refuses those (SaveController) rather than write what will not read.
  if (!game::SaveDataText::WhyUnreadable(*first.data, once).empty()) return 0;
  game::SaveDataText::ReadResult second = game::SaveDataText::Read(once, clock);
  Require(second.data.has_value(), "the writer made a text its reader refuses");
  Require(game::SaveDataText::Write(*second.data) == once, "the text changed on its second round trip");
  return 0;
}

int LevelFile(const std::uint8_t* data, std::size_t size) {
  Quiet quiet;
  const std::string path = Scratch::Get().Write("level.json", data, size);
  engine::ResetAllStatics();
  // One headless device for the whole run: making one per input would cost more than the input.
  static const std::unique_ptr<engine::RenderDevice> device = engine::RenderDevice::Create({});
  {
    // What the app gives a scene: the stand-in kits (their cloud folder beside the input) and
    // preferences, here in memory; both outlive the scene's teardown.
    platform::DesktopKits kits(platform::PlatformSettings{}, (fs::path(path).parent_path() / "cloud").string());
    engine::MemoryPreferenceStore prefs;
    engine::EngineStack stack(engine::EngineStackOptions{});
    stack.GetEngine().SetPreferences(&prefs);
    game::MainScene::RegisterComponents(stack.Registry());
    app::DrawingArea::Describe(stack.Registry());
    engine::HeadlessDriver driver(stack.GetEngine());
    game::LevelHost host(stack.GetEngine(), stack.Loader());
    if (host.Load(path)) {
      // A stroke across the middle of the screen, then the line falls for a while.
      engine::PointerInput& input = stack.Input();
      input.PushDown({80.0f, 520.0f});
      driver.RunFrame();
      for (int i = 1; i <= 12; ++i) {
        input.PushMove({80.0f + 30.0f * i, 520.0f - 8.0f * i});
        driver.RunFrame();
      }
      input.PushUp({440.0f, 424.0f});
      driver.RunFrames(40);
    } else {
      // Not a level: any template or scene of the game's registry, a few seconds of it.
      if (!stack.Loader().Instantiate(path)) stack.Loader().LoadScene(path);
      driver.RunFrames(60);
    }
    // The last frames drawn, with whatever the file asked of the renderers.
    if (device) {
      engine::RenderSystem render(stack.GetEngine(), device.get());
      driver.RunFrames(2);
    }
  }
  platform::WorkerTasks::JoinAll();
  engine::ResetAllStatics();
  return 0;
}

int InputScript(const std::uint8_t* data, std::size_t size) {
  Quiet quiet;
  std::string error;
  std::optional<std::vector<app::ScriptCommand>> commands = app::ParseInputScript(Text(data, size), "fuzz", error);
  if (!commands) return 0;
  engine::ResetAllStatics();
  {
    engine::EngineStack stack(engine::EngineStackOptions{});
    game::LevelFile::RegisterComponents(stack.Registry());
    app::DrawingArea::Describe(stack.Registry());
    // No render device: a screenshot command asks for a picture and gets an error, no file.
    engine::RenderSystem render(stack.GetEngine(), nullptr);
    stack.Loader().LoadScene(std::string(INKGUARD_CONTENT_DIR) + "/scenes/demo.json");
    engine::HeadlessDriver driver(stack.GetEngine());
    app::InputScriptPlayer player(std::move(*commands), "fuzz");
    // Frame by frame for a while, then in long strides up to the longest script there can be.
    long long nowMs = 0;
    for (int frame = 0; frame < 300 && !player.Finished() && !player.QuitRequested(); ++frame) {
      player.Advance(nowMs, stack.Input(), render);
      driver.RunFrame();
      nowMs += 20;
    }
    for (int stride = 1; stride <= 40 && !player.Finished() && !player.QuitRequested(); ++stride) {
      nowMs = app::kMaxScriptMs / 40 * stride + 20;
      player.Advance(nowMs, stack.Input(), render);
      driver.RunFrame();
    }
  }
  engine::ResetAllStatics();
  return 0;
}

int Preferences(const std::uint8_t* data, std::size_t size) {
  Quiet quiet;
  const engine::ManualWallClock clock = Clock();
  const std::string path = Scratch::Get().Write(engine::FilePreferenceStore::kFileName, data, size);
  const fs::path folder = fs::path(path).parent_path();
  bool readable = false;
  {
    engine::FilePreferenceStore store(folder, clock);
    // Read as a store when the file is still where it was (an unreadable one is moved aside).
    readable = fs::exists(path) && store.LastWriteSucceeded();
    if (readable) {
      store.SetString("fuzz", Text(data, size));
      store.Flush();
      Require(store.LastWriteSucceeded(), "a store that read its file could not write it back");
    }
  }
  if (readable) {
    engine::FilePreferenceStore reopened(folder, clock);
    Require(fs::exists(path), "a file the store wrote was kept aside as unreadable");
    Require(reopened.GetString("fuzz") == Text(data, size), "a value did not survive the disk");
  }
  return 0;
}

int PlatformSettings(const std::uint8_t* data, std::size_t size) {
  Quiet quiet;
  const std::string path = Scratch::Get().Write(platform::kPlatformSettingsFileName, data, size);
  platform::PlatformSettings settings;
  platform::LoadPlatformSettingsFile(fs::path(path).parent_path().string(), settings);
  // The same text as command-line flags, one a line.
  std::vector<std::string> args;
  std::string_view text = Text(data, size);
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    args.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  platform::ApplyPlatformFlags(args, settings);
  return 0;
}

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {{"save-text", SaveText},
                                              {"level-file", LevelFile},
                                              {"input-script", InputScript},
                                              {"preferences", Preferences},
                                              {"platform", PlatformSettings}};
  return targets;
}

}  // namespace fuzz
