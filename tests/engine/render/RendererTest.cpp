// World renderers drawn headless: what shows and what does not.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/TextureCache.h"
#include "tests/support/RenderTest.h"

using namespace engine;
using testsupport::SameColor;

namespace {

class RendererTest : public testsupport::RenderTest {
 protected:
  RendererTest() { camera_->SetBackgroundColor({0, 0, 0, 1}); }

  // Counts the pixels of the last frame that differ from the black background.
  int DrawnPixels() const {
    SurfacePtr frame = device_->ReadPixels();
    int count = 0;
    for (int y = 0; y < frame->h; ++y) {
      const auto* row = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
      for (int x = 0; x < frame->w; ++x)
        if (row[x * 4] != 0 || row[x * 4 + 1] != 0 || row[x * 4 + 2] != 0) ++count;
    }
    return count;
  }
};

TEST_F(RendererTest, LineWithFewerThanTwoPointsDrawsNothing) {
  auto* line = Eng().CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetMaterial({"", {1, 1, 1, 1}});
  line->SetWidth(0.5f);
  for (int count : {0, 1}) {
    line->SetPositionCount(count);
    if (count == 1) line->SetPosition(0, {0.5f, 0.5f, 0});
    GeometryBatch batch;
    RenderContext context{*device_, device_->Renderer(), device_->Textures(), camera_, 1.0f};
    line->BuildGeometry(context, batch);
    EXPECT_TRUE(batch.Empty()) << count;
    Driver().RunFrame();
    EXPECT_EQ(DrawnPixels(), 0) << count;
  }
  line->SetPositionCount(2);
  line->SetPosition(1, {1.5f, 0.5f, 0});
  Driver().RunFrame();
  // One world unit long and half a unit wide at 96 pixels per unit.
  EXPECT_NEAR(DrawnPixels(), 96 * 48, 200);
}

TEST_F(RendererTest, LineInLocalSpaceFollowsItsObject) {
  GameObject* object = Eng().CreateObject("Line");
  auto* line = object->AddComponent<LineRenderer>();
  line->SetUseWorldSpace(false);
  line->SetPositions({{0, 0, 0}, {1, 0, 0}});
  object->GetTransform().SetPosition(Vec3{1, 2, 0});
  object->GetTransform().SetLocalRotation(90.0f);
  const std::vector<Vec2> world = line->WorldPoints();
  ASSERT_EQ(world.size(), 2u);
  EXPECT_NEAR(world[1].x, 1.0f, 1e-5f);
  EXPECT_NEAR(world[1].y, 3.0f, 1e-5f);
}

TEST_F(RendererTest, LinePositionOutOfRangeIsLoggedAndIgnored) {
  auto* line = Eng().CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(2, {1, 1, 0});
  EXPECT_EQ(line->GetPosition(-1), Vec3{});
  EXPECT_EQ(log_.Count(LogLevel::Error, "LineRenderer on Line"), 2) << log_.Dump();
}

TEST_F(RendererTest, SpriteFollowsPoseAndPivot) {
  GameObject* object = Eng().CreateObject("Box");
  auto* sprite = object->AddComponent<SpriteRenderer>();
  sprite->SetSprite({"art/crate.svg", {2.0f, 1.0f}, {0.0f, 0.0f}});
  object->GetTransform().SetPosition(Vec3{1, 1, 0});
  object->GetTransform().SetLocalScale({2, 1, 1});
  Vec2 corners[4];
  sprite->WorldCorners(corners);
  EXPECT_EQ(corners[0], (Vec2{1, 1}));
  EXPECT_EQ(corners[2], (Vec2{5, 2}));
}

TEST_F(RendererTest, SpriteTintsAndFlips) {
  GameObject* object = Eng().CreateObject("Arrow");
  auto* sprite = object->AddComponent<SpriteRenderer>();
  // The arrow points right: art pixel (90, 12) is in its head, its mirror (38, 12) is above the tail.
  // 4 x 2 units show 384 x 192 pixels from (78, 384): three screen pixels per art pixel.
  sprite->SetSprite({"art/arrow.svg", {4.0f, 2.0f}});
  Driver().RunFrame();
  const SDL_Color head = PixelAt(78 + 90 * 3, 384 + 12 * 3);
  const SDL_Color aboveTail = PixelAt(78 + 38 * 3, 384 + 12 * 3);
  EXPECT_GT(head.r, 200);
  EXPECT_EQ(aboveTail.r, 0);
  sprite->SetFlipX(true);
  Driver().RunFrame();
  EXPECT_TRUE(SameColor(PixelAt(78 + 38 * 3, 384 + 12 * 3), head));
  EXPECT_TRUE(SameColor(PixelAt(78 + 90 * 3, 384 + 12 * 3), aboveTail));
  sprite->SetFlipX(false);
  sprite->SetFlipY(true);  // upside down: the head's top row is now near the bottom
  Driver().RunFrame();
  EXPECT_TRUE(SameColor(PixelAt(78 + 90 * 3, 384 + (64 - 12) * 3), head));
  sprite->SetFlipY(false);

  sprite->SetColor({0, 1, 0, 1});  // the red body turns dark under a green tint
  Driver().RunFrame();
  EXPECT_LT(PixelAt(78 + 90 * 3, 384 + 12 * 3).r, 10);
  sprite->SetColor({1, 1, 1, 0.5f});  // half transparent over black
  Driver().RunFrame();
  EXPECT_NEAR(PixelAt(78 + 90 * 3, 384 + 12 * 3).r, head.r / 2, 2);
  sprite->SetColor({1, 1, 1, 0});
  Driver().RunFrame();
  EXPECT_EQ(DrawnPixels(), 0);
}

TEST_F(RendererTest, SortingOrderDecidesWhatIsInFront) {
  auto* back = Eng().CreateObject("Back")->AddComponent<SpriteRenderer>();
  auto* front = Eng().CreateObject("Front")->AddComponent<SpriteRenderer>();
  back->SetSprite({"art/ball.svg", {2, 2}});
  front->SetSprite({"art/crate.svg", {2, 2}});
  back->SetSortingOrder(1);
  Driver().RunFrame();
  const SDL_Color centreBall = PixelAt(270, 480);
  back->SetSortingOrder(-1);
  Driver().RunFrame();
  const SDL_Color centreCrate = PixelAt(270, 480);
  EXPECT_FALSE(SameColor(centreBall, centreCrate));
  const auto order = render_->DrawOrder();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], back);
}

TEST_F(RendererTest, ShapeFillsItsOutlineAndReportsABadOne) {
  auto* ground = Eng().CreateObject("Ground")->AddComponent<SpriteShapeRenderer>();
  ground->SetOutline({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  ground->SetProfile({"", {1, 0, 0, 1}, 1.0f, "", {0, 0, 0, 0}, 0.0f});
  Driver().RunFrame();
  EXPECT_NEAR(DrawnPixels(), 192 * 192, 400);
  EXPECT_EQ(PixelAt(270, 480).r, 255);

  ground->SetOutline({{-1, -1}, {1, 1}, {1, -1}, {-1, 1}});  // a bow tie crosses itself
  Driver().RunFrames(2);
  EXPECT_EQ(log_.Count(LogLevel::Error, "not a simple polygon"), 1) << log_.Dump();
}

TEST_F(RendererTest, MissingArtIsReportedOnceAndDrawsNothing) {
  auto* sprite = Eng().CreateObject("Ghost")->AddComponent<SpriteRenderer>();
  sprite->SetSprite({"art/does-not-exist.svg", {1, 1}});
  Driver().RunFrames(3);
  EXPECT_EQ(DrawnPixels(), 0);
  EXPECT_EQ(log_.Count(LogLevel::Error, "art/does-not-exist.svg"), 1) << log_.Dump();
}

TEST_F(RendererTest, SvgIsRasterisedAtTheSizeItShows) {
  TextureCache& cache = device_->Textures();
  Texture* small = cache.Get("art/crate.svg", 30, 30);
  Texture* large = cache.Get("art/crate.svg", 200, 200);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(small->Width(), 32);  // rounded up to the size step
  EXPECT_EQ(large->Width(), 200);
  int w = 0, h = 0;
  EXPECT_EQ(cache.Get("art/crate.svg", 29, 27), small);  // same step, same texture
  ASSERT_TRUE(cache.NaturalSize("art/arrow.svg", w, h));
  EXPECT_EQ(w, 128);
  EXPECT_EQ(h, 64);
}

}  // namespace

// A shape is rasterised once and laid over each frame from there: again only when what it shows
// changes (outline, kit, transform, camera). One that keeps moving is drawn straight into the
// frame meanwhile, and looks the same as its cached picture once it holds still.
TEST_F(RendererTest, ShapeIsRasterisedAgainOnlyWhenWhatItShowsChanges) {
  GameObject* object = Eng().CreateObject("Ground");
  auto* ground = object->AddComponent<SpriteShapeRenderer>();
  ground->SetOutline({{-2, -4}, {2, -4}, {2, -2}, {0, -2.6f}, {-2, -2}});
  ground->SetProfile({"art/ground-fill.svg", {1, 1, 1, 1}, 1.25f, "", {0.25f, 0.4f, 0.15f, 1}, 0.18f});
  Driver().RunFrame();
  ASSERT_EQ(ground->Rasterisations(), 1);
  const SpriteShapeProfile kit{"art/ground-fill.svg", {0.8f, 0.9f, 1, 1}, 1.25f, "", {0.1f, 0.1f, 0.4f, 1}, 0.2f};
  const struct {
    const char* what;
    std::function<void()> change;
    int rasterised;
  } steps[] = {
      {"nothing", [] {}, 0},
      {"the same outline again", [&] { ground->SetOutline(std::vector<Vec2>(ground->Outline())); }, 0},
      {"a kit's profile", [&] { ground->SetProfile(kit); }, 1},
      {"the same profile again", [&] { ground->SetProfile(kit); }, 0},
      {"the outline", [&] { ground->SetOutline({{-2, -4}, {2, -4}, {2, -2}, {-2, -2}}); }, 1},
      {"its place", [&] { object->GetTransform().SetPosition(Vec3{0.5f, 0, 0}); }, 1},
      {"its turn", [&] { object->GetTransform().SetLocalRotation(10.0f); }, 1},
      {"the camera", [&] { camera_->Owner().GetTransform().SetPosition(Vec3{0, 0.25f, -10}); }, 1},
  };
  for (const auto& step : steps) {
    const int before = ground->Rasterisations();
    step.change();
    Driver().RunFrame();
    EXPECT_EQ(ground->Rasterisations() - before, step.rasterised) << step.what;
    Driver().RunFrame();
    EXPECT_EQ(ground->Rasterisations() - before, step.rasterised) << step.what << ", a frame later";
  }

  for (int i = 1; i <= 3; ++i) {  // a swing: a new pose each frame, each drawn once
    const int before = ground->Rasterisations();
    object->GetTransform().SetLocalRotation(10.0f + 5.0f * static_cast<float>(i));
    Driver().RunFrame();
    EXPECT_EQ(ground->Rasterisations() - before, 1) << i;
  }
  SurfacePtr moving = device_->ReadPixels();
  Driver().RunFrame();  // holds still: cached again
  Driver().RunFrame();
  SurfacePtr still = device_->ReadPixels();
  ASSERT_TRUE(moving && still);
  EXPECT_EQ(std::memcmp(moving->pixels, still->pixels, static_cast<std::size_t>(still->pitch) * still->h), 0);
}
