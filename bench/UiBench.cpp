// Headless frames of a UI panel at 540x960: 40 rich-text labels (plain text, numbers and the coin
// sprite) over a full-screen raw image, the shape of the shop and end screens. Target: under
// 0.5 ms per frame for both together.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// An opaque picture of the screen's size with a little structure in it.
std::shared_ptr<Picture> ScreenPicture() {
  std::shared_ptr<Picture> picture = Picture::Create(540, 960);
  SDL_Surface* s = picture->Pixels();
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      px[y * (s->pitch / 4) + x] =
          SDL_MapRGBA(s->format, static_cast<Uint8>(x / 3), static_cast<Uint8>(y / 4), 160, 255);
  picture->MarkChanged();
  return picture;
}

void BM_UiPanel(benchmark::State& state) {
  const bool labels = state.range(0) != 0;
  const bool picture = state.range(1) != 0;
  Engine e;
  RenderDeviceOptions options;
  options.contentDir = INKGUARD_CONTENT_DIR;
  auto device = RenderDevice::Create(options);
  if (!device) {
    state.SkipWithError("no render device");
    return;
  }
  {
    RenderSystem render(e, device.get());
    render.SetAutoPresent(false);
    ui::UiSystem::Of(e);
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    if (picture) {
      GameObject* back = e.CreateObject("Picture", canvas);
      back->AddComponent<ui::RectTransform>()->Stretch();
      back->AddComponent<ui::RawImage>()->SetTexture(ScreenPicture());
    }
    if (labels) {
      for (int i = 0; i < 40; ++i) {
        GameObject* o = e.CreateObject("Label", canvas);
        auto* rt = o->AddComponent<ui::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetAnchoredPosition({i % 2 == 0 ? 280.0f : 800.0f, 1880.0f - 46.0f * static_cast<float>(i)});
        rt->SetSizeDelta({500, 44});
        auto* label = o->AddComponent<ui::TextLabel>();
        label->SetFontSize(34);
        label->SetColor({0.1f, 0.1f, 0.15f, 1.0f});
        label->SetText(i % 3 == 0   ? "Level " + std::to_string(i + 1)
                       : i % 3 == 1 ? std::to_string(150 + i * 5) + " <sprite name=\"Lap\">"
                                    : "Daily reward " + std::to_string(i % 5) + "/5");
      }
    }
    e.RunFrame(0.02);  // rasterises the art and the glyphs once
    for (auto _ : state) {
      e.RunFrame(0.02);
      device->Present();
    }
    e.UnloadScene();
    e.RunFrame(0.02);
  }
}
// labels: the 40 labels; picture: the full-screen raw image.
BENCHMARK(BM_UiPanel)
    ->ArgNames({"labels", "picture"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
