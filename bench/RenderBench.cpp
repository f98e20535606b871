// Rendering a level-sized scene: 200 sprites of mixed art, sizes (0.4 to 0.9 world units),
// rotations, transparency, tints and flips at 540x960, over the ground, on every renderer path
// (BenchDevices.h). Targets: 200 rotated sprites on the engine's path in a window under 6 ms per
// frame (a frame includes handing it to the window); headless at most 8 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchDevices.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"

namespace {

void BM_RenderSprites(benchmark::State& state, const bench::BenchPath& path) {
  if (const std::string why = bench::Unavailable(path); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  engine::Engine e;
  auto device = engine::RenderDevice::Create(bench::DeviceOptions(path));
  if (!device) {
    state.SkipWithError("no render device");
    return;
  }
  engine::RenderSystem render(e, device.get());
  e.CreateObject("Main Camera")->AddComponent<engine::Camera>();

  auto* ground = e.CreateObject("Ground")->AddComponent<engine::SpriteShapeRenderer>();
  ground->SetOutline({{-3.2f, -5.2f}, {3.2f, -5.2f}, {3.2f, -3.0f}, {0.0f, -3.6f}, {-3.2f, -3.0f}});
  ground->SetProfile({"art/ground-fill.svg", {1, 1, 1, 1}, 1.25f, "", {0.25f, 0.4f, 0.15f, 1}, 0.18f});

  const char* art[] = {"art/crate.svg", "art/ball.svg", "art/arrow.svg"};
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* o = e.CreateObject("Sprite");
    // A deterministic spread over the view.
    const float x = -2.6f + 5.2f * static_cast<float>((i * 37) % 100) / 100.0f;
    const float y = -4.6f + 9.2f * static_cast<float>((i * 61) % 100) / 100.0f;
    o->GetTransform().SetPosition(engine::Vec3{x, y, 0});
    if (state.range(1)) o->GetTransform().SetLocalRotation(static_cast<float>((i * 23) % 360));
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    const float size = 0.4f + 0.1f * static_cast<float>(i % 6);
    s->SetSprite({art[i % 3], {size, size}});
    // Mostly plain art; a quarter half transparent (sleeping props), a tenth tinted (kits).
    if (i % 4 == 0)
      s->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    else if (i % 10 == 1)
      s->SetColor({0.6f, 1.0f, 0.6f, 1.0f});
    s->SetFlipX(i % 2 == 0);
    s->SetSortingOrder(i % 5);
  }
  render.SetAutoPresent(false);
  render.RenderFrame();  // rasterises the art once
  device->Present();
  for (auto _ : state) {
    bench::PumpWindowEvents(*device);
    render.RenderFrame();
    device->Present();  // SDL's renderers draw their queued commands here; a window shows the frame
  }
}

// sprites: how many; rotated: each at its own angle (the level case) or all upright. 0 sprites is
// the cost of the clear and the ground alone.
const bool kRegistered = [] {
  for (const bench::BenchPath& path : bench::BenchPaths())
    benchmark::RegisterBenchmark((std::string("BM_RenderSprites/") + path.name).c_str(), BM_RenderSprites, path)
        ->ArgNames({"sprites", "rotated"})
        ->Args({0, 0})
        ->Args({200, 0})
        ->Args({200, 1})
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
