#pragma once
// Fixture for the level-play tests: the real physics and pointer input (through the physics point
// query), a camera at the origin (96 reference pixels per world unit), a recorder of the sounds
// asked for, and builders for the pieces of a level.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioController.h"
#include "game/level/BaseCharacter.h"
#include "game/level/FallDamageObj.h"
#include "game/level/LevelData.h"
#include "game/level/LineCreator.h"
#include "game/level/ParticleHandler.h"
#include "game/level/TagsGlobal.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace testsupport {

// The frame of a level built in code: a root "Level" with its LevelData, a drawing area (a "Plane"
// sensor with the line creator), the line and a fall zone far below. What a level adds goes under
// `root`; the authoring steps and Play are the caller's.
struct LevelFrame {
  engine::GameObject* root = nullptr;
  game::LevelData* level = nullptr;
  game::LineCreator* creator = nullptr;
  engine::GameObject* line = nullptr;
  engine::GameObject* fall = nullptr;
};

inline engine::GameObject* MakeBoxUnder(engine::Engine& engine, engine::GameObject* parent, const std::string& name,
                                        const char* tag, engine::Vec2 center, engine::Vec2 size, bool trigger) {
  engine::GameObject* object = engine.CreateObject(name, parent);
  object->SetTag(tag);
  object->GetTransform().SetPosition(center);
  auto* box = object->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return object;
}

inline LevelFrame BuildLevelFrame(engine::Engine& engine) {
  LevelFrame frame;
  frame.root = engine.CreateObject("Level");
  frame.level = frame.root->AddComponent<game::LevelData>();
  engine::GameObject* area = MakeBoxUnder(engine, frame.root, "DrawArea", game::TagsGlobal::TagPlane, {0.0f, 0.0f},
                                          {6.0f, 10.0f}, true);
  frame.creator = area->AddComponent<game::LineCreator>();
  frame.creator->_weightCap = 25.0f;
  frame.line = engine.CreateObject("Line", frame.root);
  frame.line->SetTag(game::TagsGlobal::TagLine);
  frame.line->AddComponent<engine::LineRenderer>()->SetUseWorldSpace(false);
  frame.line->AddComponent<engine::Rigidbody2D>()->SetType(engine::BodyType::Static);
  frame.line->AddComponent<engine::EdgeCollider2D>()->SetPoints({});
  frame.fall = MakeBoxUnder(engine, frame.root, "FallZone", game::TagsGlobal::TagFall, {0.0f, -20.0f},
                            {40.0f, 1.0f}, false);
  frame.fall->AddComponent<game::FallDamageObj>()->_collider = frame.fall->GetComponent<engine::Collider2D>();
  return frame;
}

class LevelTest : public PhysicsTest {
 protected:
  LevelTest() {
    camera_ = Eng().CreateObject("Main Camera")->AddComponent<engine::Camera>();
    input_.SetTargetFinder(&finder_);
    auto random = std::make_unique<engine::ScriptedRandom>();
    random_ = random.get();
    Eng().SetRandom(std::move(random));
    game::AudioController::OnPlaySound.Add(engine::BindCallable<void(game::SoundType)>(
        this, 1, [this](game::SoundType sound) { sounds_.push_back(sound); }));
  }

  // Screen position (reference pixels) of a world point under the camera.
  engine::Vec2 Screen(engine::Vec2 world) const { return camera_->WorldToScreenPoint(world); }
  // The world point the pointer maps to from there (what the line creator samples).
  engine::Vec2 Mapped(engine::Vec2 world) const { return camera_->ScreenToWorldPoint(Screen(world)).XY(); }

  int CountSounds(game::SoundType sound) const {
    return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), sound));
  }

  // A static box, with a tag, optionally a sensor.
  engine::GameObject* MakeTaggedBox(const std::string& name, const char* tag, engine::Vec2 center, engine::Vec2 size,
                                    bool trigger = false, engine::GameObject* parent = nullptr) {
    return MakeBoxUnder(Eng(), parent, name, tag, center, size, trigger);
  }

  // The effect player with `count` effects of the given length (seconds) and pool sizes.
  game::ParticleHandler* MakeParticleHandler(std::vector<int> poolSizes, float lengthSeconds = 1.0f) {
    engine::GameObject* object = Eng().CreateObject("ParticleHandler");
    auto* handler = object->AddComponent<game::ParticleHandler>();
    for (std::size_t i = 0; i < poolSizes.size(); ++i) {
      engine::ParticleTemplate effect;
      effect.durationSeconds = lengthSeconds;
      effect.lifetimeMin = effect.lifetimeMax = 0.1f;
      handler->particle.push_back(effect);
    }
    handler->poolSize = std::move(poolSizes);
    return handler;
  }

  // A character on a kinematic circle body, with a sprite renderer and a death effect 0.
  game::BaseCharacter* MakeCharacter(const std::string& name, engine::Vec2 center, bool positive = false,
                                     float radius = 0.5f) {
    engine::GameObject* object = Eng().CreateObject(name);
    object->SetTag(game::TagsGlobal::TagCharacter);
    object->GetTransform().SetPosition(center);
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    body->SetType(engine::BodyType::Kinematic);
    object->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    auto* character = object->AddComponent<game::BaseCharacter>();
    character->_isPositiveCharacter = positive;
    character->_spriteRenderer = object->AddComponent<engine::SpriteRenderer>();
    character->Rigidbody = body;
    character->particles = {0};
    return character;
  }

  // Runs frames until the characters' grace is over.
  void PassGrace() { Driver().RunForMs(game::BaseCharacter::kGraceMs + 100); }

  engine::Camera* camera_ = nullptr;
  engine::PointerInput input_{Eng()};
  engine::PhysicsTargetFinder finder_{Eng()};
  engine::ScriptedRandom* random_ = nullptr;
  std::vector<game::SoundType> sounds_;
};

}  // namespace testsupport
