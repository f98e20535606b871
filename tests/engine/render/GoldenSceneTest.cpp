// A small scene drawn headless with the software renderer and compared with a stored image: sprites
// with tint, alpha and flips, a textured and a plain line, a ground shape and a particle burst.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "tests/support/Golden.h"
#include "tests/support/RenderTest.h"

using namespace engine;

namespace {

class GoldenSceneTest : public testsupport::RenderTest {
 protected:
  explicit GoldenSceneTest(RendererRequest renderer = RendererRequest::Auto) : RenderTest(renderer) {}

  // Sprites with tint, alpha and flips, a textured and a plain line, a ground and sparks.
  void BuildScene();
  SpriteRenderer* Sprite(const char* name, const char* art, Vec2 size, Vec3 at, float degrees = 0.0f) {
    GameObject* object = Eng().CreateObject(name);
    object->GetTransform().SetPosition(at);
    object->GetTransform().SetLocalRotation(degrees);
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->SetSprite({art, size});
    return sprite;
  }
};

void GoldenSceneTest::BuildScene() {
  Eng().SetRandom(std::make_unique<SeededRandom>(7));
  camera_->SetBackgroundColor({0.86f, 0.92f, 0.97f, 1.0f});

  auto* ground = Eng().CreateObject("Ground")->AddComponent<SpriteShapeRenderer>();
  ground->SetOutline(
      {{-3.2f, -5.2f}, {3.2f, -5.2f}, {3.2f, -2.6f}, {1.2f, -2.6f}, {0.0f, -3.3f}, {-1.2f, -2.6f}, {-3.2f, -2.6f}});
  ground->SetProfile({"art/ground-fill.svg", {1, 1, 1, 1}, 1.25f, "", {0.25f, 0.4f, 0.15f, 1}, 0.18f});

  Sprite("Crate", "art/crate.svg", {1.2f, 1.2f}, {-1.5f, -1.9f});
  Sprite("Tilted crate", "art/crate.svg", {1.0f, 1.0f}, {1.6f, -1.8f}, 30.0f)->SetColor({0.6f, 1.0f, 0.6f, 1.0f});
  Sprite("Ghost ball", "art/ball.svg", {1.4f, 1.4f}, {0.0f, 0.6f})->SetColor({1.0f, 0.5f, 0.2f, 0.5f});
  auto* arrow = Sprite("Arrow", "art/arrow.svg", {1.6f, 0.8f}, {-1.2f, 2.6f});
  arrow->SetFlipX(true);
  auto* upsideDown = Sprite("Upside down", "art/ball.svg", {1.0f, 1.0f}, {0.7f, 1.2f});  // behind the ghost
  upsideDown->SetFlipY(true);
  upsideDown->SetSortingOrder(-1);

  auto* ink = Eng().CreateObject("Stroke")->AddComponent<LineRenderer>();
  ink->SetMaterial({"art/ink.svg", {1, 1, 1, 1}});
  ink->SetWidth(0.15f);
  ink->SetPositions(
      {{-2.4f, -0.6f, 0}, {-1.6f, -0.2f, 0}, {-0.8f, -0.7f, 0}, {0.2f, -0.1f, 0}, {1.4f, -0.9f, 0}, {2.3f, -0.3f, 0}});
  auto* plain = Eng().CreateObject("Plain line")->AddComponent<LineRenderer>();
  plain->SetMaterial({"", {0.9f, 0.2f, 0.3f, 0.8f}});
  plain->SetWidth(0.08f);
  plain->SetPositions({{-2.5f, 4.2f, 0}, {2.5f, 3.6f, 0}});

  ParticleTemplate burst;
  burst.durationSeconds = 1.0f;
  burst.emissionRate = 0.0f;
  burst.bursts = {{0.0f, 12}};
  burst.speedMin = 1.0f;
  burst.speedMax = 2.5f;
  burst.sizeMin = 0.08f;
  burst.sizeMax = 0.2f;
  burst.startColor = {1.0f, 0.7f, 0.1f, 1.0f};
  burst.texture = "art/spark.svg";
  GameObject* effectObject = Eng().CreateObject("Sparks");
  effectObject->GetTransform().SetPosition(Vec3{0.0f, -1.6f, 0.0f});
  auto* sparks = effectObject->AddComponent<ParticleSystem>();
  sparks->SetTemplate(burst);
  sparks->SetSortingOrder(5);
  sparks->Play();
}

TEST_F(GoldenSceneTest, SmallSceneMatchesTheStoredImage) {
  BuildScene();
  Driver().RunFrames(10);
  // Exactly: the engine's blitter gives the same bytes on every run.
  EXPECT_TRUE(testsupport::MatchesGolden(*device_, "render_scene", 0, 0.0));
}

// SDL's renderers (the accelerated one draws through the same calls) show the same scene: they
// sample and cover edges their own way, so only the edges may differ.
class GoldenSceneOnSdlTest : public GoldenSceneTest {
 protected:
  GoldenSceneOnSdlTest() : GoldenSceneTest(RendererRequest::SdlSoftware) {}
};

TEST_F(GoldenSceneOnSdlTest, SmallSceneLooksTheSameThroughSdlsRenderer) {
  ASSERT_EQ(device_->Path(), RenderPath::SdlSoftware);
  BuildScene();
  Driver().RunFrames(10);
  EXPECT_TRUE(testsupport::MatchesGolden(*device_, "render_scene", 48, 0.03));
}

}  // namespace
