#pragma once
// A pendulum: a body on a hinge whose motor speeds up one way until the body has turned past its
// angle limit, then the other way. The acceleration flips at most once every 2000 ms of game time,
// and the motor speed then runs down and builds up the other way, one fixed step at a time. The
// riders (every direct child of _characterPose) are made kinematic at level start, so the physics
// carries them along with the pendulum.

#include "engine/physics/HingeJoint2D.h"
#include "engine/routine/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/level/BaseInteractableObject.h"

namespace game {

class PendulumObject : public BaseInteractableObject {
 public:
  static constexpr float kMotorTorque = 1000.0f;  // N m
  static constexpr int kReverseHoldMs = 2000;

  // Authored.
  engine::Handle<engine::HingeJoint2D> _joint;          // the pendulum's hinge; its motor drives the swing
  engine::Handle<engine::GameObject> _characterPose;    // holds the riders
  float _angleRange = 0.0f;   // degrees either side of 0 that the body may turn before a reversal
  float _maxSpeed = 0.0f;     // the motor speed stays within plus and minus this, degrees per second
  float _targetSpeed = 0.0f;  // the change of motor speed per second; its sign flips at each reversal
  bool _isConfigured = false;  // the swing runs only while true

  // Run time.
  engine::JointMotor2D _jointMotor;
  bool _reverceDelay = false;  // a reversal took place less than 2000 ms ago

  // Level start: the riders become kinematic and the motor starts at speed 0. A rider without a
  // body is skipped, and a pendulum without its hinge or body does not swing; both with a warning.
  void Configure() override;
  // Each fixed step, before the physics step.
  void FixedUpdate() override;

  // The motor speed held within [-maxSpeed, maxSpeed]: the lower bound first, then the upper (so
  // crossed bounds, a negative maxSpeed, give maxSpeed).
  static float LimitSpeed(float speed, float maxSpeed);

  // Template fields: the base fields, _joint, _characterPose, _angleRange, _maxSpeed,
  // _targetSpeed, _isConfigured.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  void StartMove();
  static engine::Task<> Rewerse(engine::Handle<PendulumObject> self);
};

}  // namespace game
