/*
 * Runs whole frames and checks what comes out of them: the order in which passes and world
 * renderers draw, the pixels of the clear, and the PNG a screenshot request leaves on disk. The
 * pass and renderer defined here draw nothing; they append a name to a shared journal, so one
 * vector shows the order of a frame. The letterbox tests need no scene: they create devices of
 * several output sizes and check where the 540 x 960 reference area lands and that the bars around
 * it stay black.
 */
#include "engine/render/RenderSystem.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Renderer2D.h"
#include "engine/render/TextureCache.h"
#include "tests/support/RenderTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Records when it drew and what it saw.
class RecordingPass : public RenderPass {
 public:
  // The journal is kept by reference and has to outlive the pass; the name is taken over by the
  // pass.
  RecordingPass(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void Render(RenderContext&) override { journal_.push_back(name_); }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

class JournalRenderer : public Renderer2D {
 public:
  // Set after AddComponent, which creates the renderer without arguments. Draw uses it unchecked,
  // so it must be set before the first frame.
  std::vector<std::string>* journal = nullptr;
  void Draw(RenderContext&) override { journal->push_back("world"); }
};

using RenderSystemTest = testsupport::RenderTest;

TEST_F(RenderSystemTest, PassesDrawAroundTheWorldInOrder) {
  std::vector<std::string> journal;
  RecordingPass backdrop(journal, "backdrop"), ui(journal, "ui"), overlay(journal, "overlay"), late(journal, "late");
  Eng().CreateObject("Thing")->AddComponent<JournalRenderer>()->journal = &journal;
  // Added out of order on purpose, so the result can come only from the numbers: -5 draws before
  // the world, 100 and 200 after it.
  render_->AddPass(&overlay, 200);
  render_->AddPass(&ui, 100);
  render_->AddPass(&backdrop, -5);
  render_->AddPass(&late, 100);  // same order as ui: after it
  Driver().RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"backdrop", "world", "ui", "late", "overlay"}));
  // Emptied so that the second comparison sees the second frame alone.
  journal.clear();
  render_->RemovePass(&ui);
  Driver().RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"backdrop", "world", "late", "overlay"}));
  // The passes are locals that the render system knows by pointer, and the system belongs to the
  // fixture, which outlives them. They are taken out before they go out of scope.
  render_->RemovePass(&backdrop);
  render_->RemovePass(&late);
  render_->RemovePass(&overlay);
}

TEST_F(RenderSystemTest, ClearsToTheCameraBackground) {
  camera_->SetBackgroundColor({1, 0, 0, 1});
  Driver().RunFrame();
  EXPECT_TRUE(testsupport::SameColor(PixelAt(10, 10), SDL_Color{255, 0, 0, 255}));
}

TEST_F(RenderSystemTest, ScreenshotIsWrittenAsPng) {
  testsupport::TempFolder folder;
  const std::filesystem::path path = folder.Path() / "shots" / "shot.png";  // missing folders are made
  // The request only names the file; the check for it comes after the next frame has run.
  render_->RequestScreenshot(path.string());
  Driver().RunFrame();
  ASSERT_TRUE(std::filesystem::exists(path)) << log_.Dump();
  SurfacePtr image(IMG_Load(path.string().c_str()));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->w, 540);
  EXPECT_EQ(image->h, 960);
}

TEST(RenderDeviceLetterbox, KeepsTheAspectAndCentresTheReferenceArea) {
  struct Case {
    int outputW, outputH;
    SDL_Rect box;
  };
  // The scale is the smaller of the two side ratios and the rest is split evenly. At 1000 x 960
  // the scale is 1, leaving (1000 - 540) / 2 = 230 on each side; at 540 x 1200 it is (1200 - 960)
  // / 2 = 120 above and below.
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},
      {1080, 1920, {0, 0, 1080, 1920}},
      {1000, 960, {230, 0, 540, 960}},  // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}},  // tall: bars top and bottom
  };
  for (const Case& c : cases) {
    RenderDeviceOptions options;
    options.outputWidth = c.outputW;
    options.outputHeight = c.outputH;
    auto device = RenderDevice::Create(options);
    ASSERT_NE(device, nullptr);
    const SDL_Rect box = device->Letterbox();
    EXPECT_EQ(box.x, c.box.x) << c.outputW << "x" << c.outputH;
    EXPECT_EQ(box.y, c.box.y) << c.outputW << "x" << c.outputH;
    EXPECT_EQ(box.w, c.box.w) << c.outputW << "x" << c.outputH;
    EXPECT_EQ(box.h, c.box.h) << c.outputW << "x" << c.outputH;
    // The corners of the reference area map back to its corners.
    const Vec2 topLeft = device->WindowToReference({static_cast<float>(box.x), static_cast<float>(box.y)});
    // The far corner is one past the last pixel of the box: 230 + 540 = 770 maps to 540, not 539.
    const Vec2 bottomRight =
        device->WindowToReference({static_cast<float>(box.x + box.w), static_cast<float>(box.y + box.h)});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 0.0f, 1e-3f);
    EXPECT_NEAR(bottomRight.x, 540.0f, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 960.0f, 1e-3f);
  }
}

// Bars are black and stay black on either path: the clear colour and whatever is drawn across the
// reference area's edges land inside it only.
TEST(RenderDeviceLetterbox, BarsStayBlack) {
  // The bar points lie well inside the bars: columns 0 to 229 and 770 to 999 on the wide output,
  // rows 0 to 119 and 1080 to 1199 on the tall one.
  const struct {
    int w, h;
    RendererRequest renderer;
    SDL_Point bar, inside;
  } cases[] = {
      {1000, 960, RendererRequest::EngineSoftware, {10, 480}, {500, 480}},
      {1000, 960, RendererRequest::SdlSoftware, {990, 480}, {500, 480}},
      {540, 1200, RendererRequest::EngineSoftware, {270, 10}, {270, 600}},
      {540, 1200, RendererRequest::SdlSoftware, {270, 1190}, {270, 600}},
  };
  for (const auto& c : cases) {
    RenderDeviceOptions options;
    options.outputWidth = c.w;
    options.outputHeight = c.h;
    options.renderer = c.renderer;
    auto device = RenderDevice::Create(options);
    ASSERT_NE(device, nullptr);
    for (int frame = 0; frame < 2; ++frame) {
      device->BeginFrame({1, 1, 1, 1});
      // Reaches 50 units past the reference area on all four sides, from -50 to 590 across and -50
      // to 1010 down. The first frame has only the white clear.
      if (frame == 1) device->DrawArtRect(nullptr, {-50.0f, -50.0f, 640.0f, 1060.0f}, {255, 0, 0, 255});
      device->Present();
      SurfacePtr pixels = device->ReadPixels();
      const auto at = [&](SDL_Point p) { return static_cast<const Uint8*>(pixels->pixels) + p.y * pixels->pitch + p.x * 4; };
      EXPECT_EQ(at(c.bar)[0], 0) << c.w << "x" << c.h << " frame " << frame;
      EXPECT_EQ(at(c.bar)[1], 0) << c.w << "x" << c.h << " frame " << frame;
      EXPECT_EQ(at(c.inside)[0], 255) << c.w << "x" << c.h << " frame " << frame;
      // Red is 255 in both frames, so green is what tells the white clear from the red rectangle.
      EXPECT_EQ(at(c.inside)[1], frame == 0 ? 255 : 0) << c.w << "x" << c.h << " frame " << frame;
    }
  }
}

}  // namespace
