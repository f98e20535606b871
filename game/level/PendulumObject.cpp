/*
 * Swings a hinged body by changing its motor speed a little in each fixed step. Configure prepares
 * the riders and StartMove switches the motor on, and FixedUpdate does nothing until that has
 * succeeded. FixedUpdate adds the acceleration to the speed and calls Rewerse while the body is
 * past its angle limit; Rewerse flips the acceleration's sign and then blocks further flips for a
 * while.
 */
#include "game/level/PendulumObject.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void PendulumObject::Configure() {
  _jointMotor = {0.0f, kMotorTorque};
  if (engine::GameObject* pose = _characterPose.Get()) {
    for (std::size_t i = 0; i < pose->ChildCount(); ++i) {
      engine::GameObject* rider = pose->Child(i);
      if (engine::Rigidbody2D* body = rider->GetComponent<engine::Rigidbody2D>()) {
        body->SetType(engine::BodyType::Kinematic);
      } else {
        engine::Log::Warning(engine::StrCat("Pendulum ", Owner().Path(), ": rider ", rider->Path(),
                                            " has no Rigidbody2D; it does not ride"));
      }
    }
  }
  StartMove();
  BaseInteractableObject::Configure();
}

void PendulumObject::StartMove() {
  engine::HingeJoint2D* joint = _joint.Get();
  if (joint == nullptr || !_rb) {
    engine::Log::Warning(engine::StrCat("Pendulum ", Owner().Path(), ": ", joint == nullptr ? "_joint" : "_rb",
                                        " is not set; it does not swing"));
    // Overwrites a true value read from the template, so FixedUpdate stays idle.
    _isConfigured = false;
    return;
  }
  joint->SetUseMotor(true);
  joint->SetMotor(_jointMotor);
  _isConfigured = true;
}

void PendulumObject::FixedUpdate() {
  if (!_isConfigured) return;
  engine::HingeJoint2D* joint = _joint.Get();
  engine::Rigidbody2D* body = _rb.Get();
  if (joint == nullptr || body == nullptr) return;
  // This holds in every step spent past the limit, so Rewerse is called repeatedly and relies on
  // _reverceDelay to ignore the extra calls. A body exactly at the limit does not reverse.
  if (std::abs(body->Rotation()) > _angleRange) Rewerse(engine::Handle<PendulumObject>(this));
  const float step = static_cast<float>(GetEngine().GetTime().FixedDeltaTime());
  // With _targetSpeed 50, a step of 0.02 s and _maxSpeed 100, the speed grows by 1 per step and
  // stops at 100; after a flip it needs 100 steps to come down to 0.
  _jointMotor.motorSpeed = LimitSpeed(_jointMotor.motorSpeed + _targetSpeed * step, _maxSpeed);
  _jointMotor.maxMotorTorque = kMotorTorque;
  joint->SetMotor(_jointMotor);
}

float PendulumObject::LimitSpeed(float speed, float maxSpeed) {
  // Not std::clamp: its bounds may not cross, and an authored negative limit would cross them.
  if (speed < -maxSpeed) speed = -maxSpeed;
  // With maxSpeed -5, a speed of 0 first becomes 5 and then -5 here.
  if (speed > maxSpeed) speed = maxSpeed;
  return speed;
}

engine::Task<> PendulumObject::Rewerse(engine::Handle<PendulumObject> self) {
  if (self->_reverceDelay) co_return;
  self->_reverceDelay = true;
  self->_targetSpeed = -self->_targetSpeed;
  co_await engine::Delay(kReverseHoldMs);
  // The pendulum may have been destroyed during the delay. If the body is still past its limit
  // once the flag clears, the next fixed step flips the acceleration again.
  if (!self) co_return;
  self->_reverceDelay = false;
}

void PendulumObject::Describe(engine::ComponentRegistry& registry) {
  auto registration = registry.Register<PendulumObject>("PendulumObject");
  DescribeBase(registration);
  registration.Field("_joint", &PendulumObject::_joint)
      .Field("_characterPose", &PendulumObject::_characterPose)
      .Field("_angleRange", &PendulumObject::_angleRange)
      .Field("_maxSpeed", &PendulumObject::_maxSpeed)
      .Field("_targetSpeed", &PendulumObject::_targetSpeed)
      .Field("_isConfigured", &PendulumObject::_isConfigured);
}

}  // namespace game
