// The device's own drawing on small cases: upright art at another size than its own, and the
// frame's clear, which opaque art over the whole reference area makes needless.
#include "engine/render/RenderDevice.h"

#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

SurfacePtr Art(int w, int h, Uint32 fill) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(s.get(), nullptr, fill);
  return s;
}

void Put(SDL_Surface* s, int x, int y, Uint32 argb) {
  reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = argb;
}

// RGBA bytes of a pixel of the last frame.
SDL_Color PixelOf(const RenderDevice& device, int x, int y) {
  SurfacePtr frame = device.ReadPixels();
  const Uint8* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool Is(SDL_Color c, Uint8 r, Uint8 g, Uint8 b) { return c.r == r && c.g == g && c.b == b; }

// Art of four colours drawn upright at twice its size: each colour fills its own quarter, on the
// engine's path (resampled once) as through SDL's renderer.
TEST(RenderDeviceDrawing, UprightArtAtAnotherSizeShowsEachTexelWhereItBelongs) {
  for (RendererRequest renderer : {RendererRequest::EngineSoftware, RendererRequest::SdlSoftware}) {
    RenderDeviceOptions options;
    options.renderer = renderer;
    auto device = RenderDevice::Create(options);
    ASSERT_NE(device, nullptr);
    SurfacePtr art = Art(2, 2, 0xFFFF0000u);
    Put(art.get(), 1, 0, 0xFF00FF00u);
    Put(art.get(), 0, 1, 0xFF0000FFu);
    Put(art.get(), 1, 1, 0xFFFFFFFFu);
    TexturePtr texture = device->Textures().CreateFromSurface(art.get());
    ASSERT_NE(texture, nullptr);
    if (texture->Sdl() != nullptr) SDL_SetTextureScaleMode(texture->Sdl(), SDL_ScaleModeNearest);
    for (int frame = 0; frame < 2; ++frame) {  // the second from the kept resample
      device->BeginFrame({0, 0, 0, 1});
      device->DrawArtRect(texture.get(), {10, 20, 4, 4}, {255, 255, 255, 255});
      device->Present();
      const bool engine = renderer == RendererRequest::EngineSoftware;
      EXPECT_TRUE(Is(PixelOf(*device, 11, 21), 255, 0, 0)) << engine;
      EXPECT_TRUE(Is(PixelOf(*device, 12, 21), 0, 255, 0)) << engine;
      EXPECT_TRUE(Is(PixelOf(*device, 10, 23), 0, 0, 255)) << engine;
      EXPECT_TRUE(Is(PixelOf(*device, 13, 22), 255, 255, 255)) << engine;
      EXPECT_TRUE(Is(PixelOf(*device, 14, 22), 0, 0, 0)) << engine;
    }
  }
}

// Whatever opaque art leaves uncovered shows the clear colour: a row it stops short of, or a
// transparent pixel in it.
TEST(RenderDeviceDrawing, TheClearShowsWhereOpaqueArtDoesNotCover) {
  const struct {
    const char* what;
    int artHeight;
    bool hole;
    bool clearShows;  // at the probe
    SDL_Point probe;
  } cases[] = {
      {"over the whole area", 960, false, false, {270, 959}},
      {"a row short", 959, false, true, {270, 959}},
      {"with a transparent pixel", 960, true, true, {100, 100}},
  };
  for (const auto& c : cases) {
    RenderDeviceOptions options;
    auto device = RenderDevice::Create(options);
    ASSERT_NE(device, nullptr);
    SurfacePtr art = Art(540, c.artHeight, 0xFF204060u);
    if (c.hole) Put(art.get(), 100, 100, 0x00000000u);
    TexturePtr texture = device->Textures().CreateFromSurface(art.get());
    for (int frame = 0; frame < 2; ++frame) {  // green, then red: a clear left out shows green
      device->BeginFrame(frame == 0 ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1});
      device->DrawArtRect(texture.get(), {0, 0, 540, static_cast<float>(c.artHeight)}, {255, 255, 255, 255});
      device->Present();
    }
    EXPECT_EQ(Is(PixelOf(*device, c.probe.x, c.probe.y), 255, 0, 0), c.clearShows) << c.what;
    EXPECT_TRUE(Is(PixelOf(*device, 270, 480), 0x20, 0x40, 0x60)) << c.what;
  }
}

}  // namespace
