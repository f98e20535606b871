/*
 * Checks that level components can be filled from level text and that bad text is refused with a
 * useful message. The fixture registers the render, physics and level components, and Load writes
 * a text to a temporary file and instantiates it through the template loader. One test loads a
 * whole level and reads the values back from the finished objects; the other loads small broken
 * levels and looks for the field's name in the error.
 */
#include "game/level/RegisterLevelComponents.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "game/custom/GroundCustomObject.h"
#include "game/custom/OtherCustomObject.h"
#include "game/level/BaseCharacter.h"
#include "game/level/FallDamageObj.h"
#include "game/level/FallingProp.h"
#include "game/level/HIngeObject.h"
#include "game/level/LineCreator.h"
#include "game/level/ParticleHandler.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace {

// Every field of every level component, written as a level file would.
constexpr const char* kLevel = R"({"format": 1, "root": {"name": "Level", "children": [
  {"id": "effects", "name": "Effects", "components": [{"type": "ParticleHandler", "fields": {
    "particle": [{"duration": 0.5}, {"duration": 2, "looping": true}], "poolSize": [3, 0]}}]},
  {"id": "plane", "name": "Plane", "tag": "Plane", "components": [
    {"type": "BoxCollider2D", "fields": {"size": [4, 8], "isTrigger": true}},
    {"type": "LineCreator", "fields": {"_dotRange": 0.2, "_weightCap": 25, "_lineObj": {"ref": "line"},
      "_lineRenderer": {"ref": "line"}, "_lineRb": {"ref": "line"}, "_edgeCollider": {"ref": "line"},
      "_dots": [], "_isDragging": false, "_isDrowEnded": false}}]},
  {"id": "line", "name": "Line", "tag": "Line", "components": [
    {"type": "LineRenderer", "fields": {"useWorldSpace": false}},
    {"type": "Rigidbody2D", "fields": {"bodyType": "Static"}},
    {"type": "EdgeCollider2D", "fields": {"points": []}}]},
  {"id": "hero", "name": "Hero", "tag": "Character", "components": [
    {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
    {"type": "CircleCollider2D", "fields": {"radius": 0.5}},
    {"type": "SpriteRenderer"},
    {"type": "BaseCharacter", "fields": {"_hp": 20, "_characterState": "Damaged", "_charType": "Simba",
      "_isPositiveCharacter": true, "_minDamageForCalck": 0.3, "_spriteRenderer": {"ref": "hero"},
      "particles": [1], "Rigidbody": {"ref": "hero"}, "_speedToDied": 4.5, "_updateSpeedRate": 100}}]},
  {"id": "crate", "name": "Crate", "tag": "Inactive", "components": [
    {"type": "Rigidbody2D", "fields": {"bodyType": "Static"}},
    {"type": "BoxCollider2D"},
    {"type": "SpriteRenderer"},
    {"type": "FallingProp", "fields": {"_type": "Static", "_isActivated": true, "particles": [0, 1],
      "durationSeconds": [0.25, null], "_rb": {"ref": "crate"}, "_collider": {"ref": "crate"},
      "isWorldParticle": [true, false], "_spriteRenderer": {"ref": "crate"}, "_customType": "Falling"}}]},
  {"id": "door", "name": "Door", "components": [
    {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"},
    {"type": "HIngeObject", "fields": {"_customType": 2, "_spriteRb": {"ref": "crate"}}}]},
  {"id": "fall", "name": "Fall", "tag": "Fall", "components": [
    {"type": "BoxCollider2D"}, {"type": "FallDamageObj", "fields": {"_collider": {"ref": "fall"}}}]},
  {"id": "ground", "name": "Ground", "tag": "Ground", "components": [
    {"type": "SpriteShapeRenderer"}, {"type": "SpriteRenderer"},
    {"type": "GroundCustomObject", "fields": {"_customType": "Ground", "_spriteRenderer": {"ref": "ground"},
      "_controller": {"ref": "ground"}}}]},
  {"id": "bg", "name": "Background", "components": [
    {"type": "SpriteRenderer"},
    {"type": "OtherCustomObject", "fields": {"_customType": "BG", "_spriteRenderer": {"ref": "bg"}, "_image": null}}]}
]}})";

// Each test gets a fresh registry, loader, folder and file counter, so nothing registered or
// written by one test reaches the next.
class RegisterLevelComponentsTest : public testsupport::EngineTest {
 protected:
  // Registration has to be done before the first Load. The render and physics types are needed
  // too, because the level text places renderers, bodies and colliders beside the level components
  // and refers to them.
  RegisterLevelComponentsTest() {
    engine::RegisterRenderComponents(registry_);
    engine::RegisterPhysicsComponents(registry_);
    game::RegisterLevelComponents(registry_);
  }
  // Numbers the files level1.json, level2.json and so on, so repeated loads within one test never
  // reuse a path. The result holds either the root object or an error, and the caller has to check
  // which before reading it.
  engine::TemplateResult<engine::GameObject*> Load(const std::string& text) {
    const auto path = folder_.Path() / ("level" + std::to_string(++files_) + ".json");
    testsupport::WriteFile(path, text);
    return loader_.Instantiate(path.string());
  }

  // Declared ahead of loader_, which is constructed from it; members are initialised in the order
  // of declaration.
  engine::ComponentRegistry registry_;
  engine::TemplateLoader loader_{Eng(), registry_};
  testsupport::TempFolder folder_;
  int files_ = 0;
};

// Gives null both when the child is missing and when it lacks the component, so a single ASSERT_NE
// at the caller covers both before the pointer is used.
template <typename T>
T* On(engine::GameObject* root, const char* name) {
  engine::GameObject* object = root->FindChild(name);
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

TEST_F(RegisterLevelComponentsTest, EveryAuthoredFieldReadsFromALevelFile) {
  auto result = Load(kLevel);
  // Ends the test on a failed load, since Value below needs a successful result.
  ASSERT_TRUE(result) << result.Error().reason;
  engine::GameObject* root = result.Value();

  auto* effects = On<game::ParticleHandler>(root, "Effects");
  ASSERT_NE(effects, nullptr);
  // Must be an ASSERT: the next check indexes the second element.
  ASSERT_EQ(effects->particle.size(), 2u);
  // The text says "duration" with the whole number 2; it arrives in durationSeconds as a float.
  EXPECT_EQ(effects->particle[1].durationSeconds, 2.0f);
  EXPECT_EQ(effects->poolSize, (std::vector<int>{3, 0}));

  auto* creator = On<game::LineCreator>(root, "Plane");
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(creator->_dotRange, 0.2f);
  EXPECT_EQ(creator->_weightCap, 25.0f);
  // "line" is declared after the plane that names it, so references have to resolve forwards as
  // well. This field takes the object itself.
  EXPECT_EQ(creator->_lineObj.Get(), root->FindChild("Line"));
  // The same id "line" fills three more handles.
  EXPECT_TRUE(creator->_lineRenderer && creator->_lineRb && creator->_edgeCollider);

  auto* hero = On<game::BaseCharacter>(root, "Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->CharacterHP(), 20.0f);
  // Enums are written by name in the text, as "Damaged" and "Simba" are here.
  EXPECT_EQ(hero->CharacterState(), game::CharacterState::Damaged);
  EXPECT_EQ(hero->CharacterType(), game::CharacterType::Simba);
  EXPECT_TRUE(hero->IsPositive());
  EXPECT_EQ(hero->_minDamageForCalck, 0.3f);
  EXPECT_EQ(hero->particles, std::vector<int>{1});
  // The hero refers to its own id, so an object can supply components to its own fields.
  EXPECT_TRUE(hero->Rigidbody && hero->_spriteRenderer);
  EXPECT_EQ(hero->_speedToDied, 4.5f);
  EXPECT_EQ(hero->_updateSpeedRate, 100);

  auto* crate = On<game::FallingProp>(root, "Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->_type, game::ObjectType::Static);
  EXPECT_TRUE(crate->_isActivated);
  EXPECT_EQ(crate->particles, (std::vector<int>{0, 1}));
  // Has exactly two entries; the other test shows that a list of one is refused.
  EXPECT_EQ(crate->isWorldParticle, (std::array<bool, 2>{true, false}));
  EXPECT_EQ(crate->_customType(), game::CustomType::Falling);
  EXPECT_TRUE(crate->_collider && crate->_spriteRenderer());

  auto* door = On<game::HIngeObject>(root, "Door");
  ASSERT_NE(door, nullptr);
  // Written as the number 2 in the text, where the other objects give a name: both forms are
  // accepted for this enum.
  EXPECT_EQ(door->_customType(), game::CustomType::Hingle);
  // The door has a Rigidbody2D of its own, so comparing with the crate's body proves that the
  // reference follows the id and not the owner.
  EXPECT_EQ(door->_spriteRb.Get(), root->FindChild("Crate")->GetComponent<engine::Rigidbody2D>());

  auto* fall = On<game::FallDamageObj>(root, "Fall");
  ASSERT_NE(fall, nullptr);
  EXPECT_TRUE(fall->_collider);

  auto* ground = On<game::GroundCustomObject>(root, "Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->_customType(), game::CustomType::Ground);
  EXPECT_TRUE(ground->_controller && ground->_spriteRenderer());

  auto* bg = On<game::OtherCustomObject>(root, "Background");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->_customType(), game::CustomType::BG);
  // A null in the text leaves the handle empty and is not an error.
  EXPECT_FALSE(bg->_image);
}

// Each case breaks a single field, so the name found in the message can only come from that
// mistake.
TEST_F(RegisterLevelComponentsTest, BadFieldValuesNameTheField) {
  struct Case {
    const char* components;
    const char* field;
  };
  // The cases are an unknown enum name, a wrong type inside a list (reported with its index, 1), a
  // list of the wrong length, an enum number out of range, and a key that differs from _weightCap
  // only in case, which shows that keys are matched exactly.
  const std::vector<Case> cases = {
      {R"([{"type": "BaseCharacter", "fields": {"_charType": "Lion"}}])", "BaseCharacter._charType"},
      {R"([{"type": "FallingProp", "fields": {"durationSeconds": [0.5, "long"]}}])", "FallingProp.durationSeconds[1]"},
      {R"([{"type": "FallingProp", "fields": {"isWorldParticle": [true]}}])", "FallingProp.isWorldParticle"},
      {R"([{"type": "HIngeObject", "fields": {"_customType": 12}}])", "HIngeObject._customType"},
      {R"([{"type": "LineCreator", "fields": {"_weightcap": 3}}])", "_weightcap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Splices the case's component list into a root without children; the closing braces end the
    // root and then the document.
    auto result = Load(std::string(R"({"format": 1, "root": {"name": "Level", "components": )") + c.components + "}}");
    // Stops at the first case that loads after all, because only a failed result has an error to
    // read.
    ASSERT_FALSE(result);
    // Field and reason are searched as one text, so the name may stand in either part.
    const std::string message = result.Error().field + ": " + result.Error().reason;
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
  }
}

}  // namespace
