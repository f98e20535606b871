#pragma once
// Fixture for tests that draw: the engine fixture plus a headless device at the reference size (on
// the engine's own software path unless a test asks for SDL's software renderer), the render
// subsystem and a main camera at the origin.

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

class RenderTest : public EngineTest {
 protected:
  explicit RenderTest(engine::RendererRequest renderer = engine::RendererRequest::Auto) {
    engine::RenderDeviceOptions options;
    options.backend = engine::RenderBackend::Headless;
    options.renderer = renderer;
    options.contentDir = INKGUARD_CONTENT_DIR;
    device_ = engine::RenderDevice::Create(options);
    render_ = std::make_unique<engine::RenderSystem>(Eng(), device_.get());
    camera_ = Eng().CreateObject("Main Camera")->AddComponent<engine::Camera>();
  }
  ~RenderTest() override { render_.reset(); }
  void SetUp() override { ASSERT_NE(device_, nullptr) << log_.Dump(); }

  // The colour of one output pixel of the last frame, as RGBA bytes.
  SDL_Color PixelAt(int x, int y) const {
    engine::SurfacePtr frame = device_->ReadPixels();
    const auto* row = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  std::unique_ptr<engine::RenderDevice> device_;
  std::unique_ptr<engine::RenderSystem> render_;
  engine::Camera* camera_ = nullptr;
};

inline bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace testsupport
