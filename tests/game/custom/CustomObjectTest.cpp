/*
 * Checks what SetCustomObj does on the two kinds of custom object: a ground piece hands the
 * profile to its shape renderer, while the other kind refuses it and keeps its slot and renderer.
 * Refusals return false and log an error.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/custom/GroundCustomObject.h"
#include "game/custom/OtherCustomObject.h"
#include "tests/support/EngineTest.h"

namespace {

class CustomObjectTest : public testsupport::EngineTest {};

TEST_F(CustomObjectTest, AGroundPieceDrawsInTheNewProfileAtOnce) {
  engine::GameObject* object = Eng().CreateObject("Ground");
  auto* shape = object->AddComponent<engine::SpriteShapeRenderer>();
  auto* ground = object->AddComponent<game::GroundCustomObject>();
  ground->_controller = shape;
  engine::SpriteShapeProfile profile;
  profile.fillTexture = "art/ground/grass.svg";
  profile.edgeWidth = 0.3f;
  game::ICustomObject& custom = *ground;
  EXPECT_TRUE(custom.SetCustomObj(profile));
  // No frame runs between the call and this check, so the profile has to reach the renderer inside
  // SetCustomObj.
  EXPECT_EQ(shape->Profile(), profile);
}

TEST_F(CustomObjectTest, AGroundPieceWithoutItsShapeRendererRefusesWithAnError) {
  // _controller is left unset, which is the one thing this ground piece lacks.
  auto* ground = Eng().CreateObject("Ground")->AddComponent<game::GroundCustomObject>();
  EXPECT_FALSE(ground->SetCustomObj(engine::SpriteShapeProfile{}));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "_controller is not set"));
}

TEST_F(CustomObjectTest, OtherObjectsTakeNoProfileButKeepTheirSlotAndRenderer) {
  engine::GameObject* object = Eng().CreateObject("Background");
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  auto* other = object->AddComponent<game::OtherCustomObject>();
  game::ICustomObject& custom = *other;
  // With an argument these accessors set the value, without one they read it back.
  custom._customType(game::CustomType::BG);
  custom._spriteRenderer(renderer);
  EXPECT_EQ(custom._customType(), game::CustomType::BG);
  EXPECT_EQ(custom._spriteRenderer().Get(), renderer);
  EXPECT_FALSE(custom.SetCustomObj(engine::SpriteShapeProfile{}));
  EXPECT_TRUE(
      log_.Contains(engine::LogLevel::Error, "SetCustomObj is not implemented for OtherCustomObject on Background"));
}

}  // namespace
