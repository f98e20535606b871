#pragma once
// Fixture for the hazard tests (bomb, pendulum, rotor): the level-play fixture with an effect player
// numbered as the level host's (0 death, 1 prop start, 2 prop end, 3 fuse, 4 blast), every sound
// with the frame it was asked for, and builders for bombs and lighting bodies.

#include <cstdint>
#include <string>
#include <vector>

#include "game/level/BombObject.h"
#include "tests/game/level/LevelTestSupport.h"

namespace testsupport {

// A bomb whose fuse and effect lengths a test can read.
class BombProbe : public game::BombObject {
 public:
  using BombObject::_detonationTimeMilliseconds;
  using BaseInteractableObject::durationSeconds;
};

class HazardTest : public LevelTest {
 protected:
  static constexpr int kFuseEffect = 3;
  static constexpr int kBlastEffect = 4;

  HazardTest() {
    effects_ = MakeParticleHandler({0, 0, 0, 0, 0});
    game::AudioController::OnPlaySound.Add(engine::BindCallable<void(game::SoundType)>(
        this, 2, [this](game::SoundType sound) { heard_.push_back({sound, Eng().GetTime().FrameCount()}); }));
    Driver().RunFrame();
  }

  // A bomb on a circle of radius 0.3 at `at` (z included), blast radius 1.5, the given fuse, effects 3
  // and 4. Awake it is tagged "Bomb" on a body of `type`; asleep the authoring step makes it wait
  // for a tap. Configured as the level does it.
  BombProbe* MakeBomb(const std::string& name, engine::Vec3 at, float fuseMs = 1000.0f, bool asleep = false,
                      engine::BodyType type = engine::BodyType::Static, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = Eng().CreateObject(name, parent);
    if (!asleep) object->SetTag(game::TagsGlobal::TagBomb);
    object->GetTransform().SetPosition(at);
    object->AddComponent<engine::Rigidbody2D>()->SetType(asleep ? engine::BodyType::Dynamic : type);
    object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    object->AddComponent<engine::SpriteRenderer>();
    auto* bomb = object->AddComponent<BombProbe>();
    bomb->_isActivated = asleep;
    bomb->_explodeRadius = 1.5f;
    bomb->_detonationTimeMilliseconds = fuseMs;
    bomb->particles = {kFuseEffect, kBlastEffect};
    bomb->OnAuthoring();
    bomb->Configure();
    bomb->_particleHandler = effects_;
    return bomb;
  }

  // A dynamic 0.4 box with a tag at `at`, moving at `velocity`.
  engine::GameObject* MakeMover(const std::string& name, const char* tag, engine::Vec2 at, engine::Vec2 velocity = {},
                                float mass = 1.0f) {
    engine::GameObject* object = Eng().CreateObject(name);
    object->SetTag(tag);
    object->GetTransform().SetPosition(at);
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    object->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    body->SetMass(mass);
    body->SetVelocity(velocity);
    return object;
  }

  // The frame in which the n-th sound of that type was asked for; -1 when it was not.
  std::int64_t FrameOf(game::SoundType sound, int nth = 0) const {
    for (const Heard& h : heard_)
      if (h.sound == sound && nth-- == 0) return h.frame;
    return -1;
  }
  // Effects of that id still playing or waiting for their timer.
  std::size_t LiveEffects(int id) {
    const std::string name = "Particle " + std::to_string(id);
    std::size_t n = 0;
    for (auto* e : Eng().FindComponents<engine::ParticleSystem>(true))
      if (e->Owner().Name().rfind(name, 0) == 0 && !e->Owner().IsDestroyRequested()) ++n;
    return n;
  }
  // Runs frames until the n-th Bomb sound; false when it never comes within `maxFrames`.
  bool RunUntilBlast(int maxFrames = 200, int nth = 0) {
    return Driver().RunUntil([&] { return FrameOf(game::SoundType::Bomb, nth) >= 0; }, maxFrames);
  }

  struct Heard {
    game::SoundType sound;
    std::int64_t frame;
  };
  game::ParticleHandler* effects_ = nullptr;
  std::vector<Heard> heard_;
};

}  // namespace testsupport
