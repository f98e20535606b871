#pragma once
// A rotor. When the line is finished, it seizes the line if any part of it lies within its grab
// circle (centre _objCollider, radius _radius): the line moves under the rotor, becomes the
// connected body of the rotor's hinge where it is (nothing jumps), and with AutoRotate the hinge's
// motor turns it (Clockwise: a negative motor speed); without, the hinge only holds it. The rotor's
// picture then moves under the line and turns with it. A line finished outside the circle is left
// alone for good, even if it falls through the circle later.

#include "engine/physics/HingeJoint2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/level/BaseInteractableObject.h"
#include "game/level/RotateDirection.h"

namespace game {

class RotatedObject : public BaseInteractableObject {
 public:
  // Authored.
  engine::Handle<engine::HingeJoint2D> _joint;       // the rotor's hinge; the line becomes its connected body
  engine::Handle<engine::GameObject> _objCollider;   // the centre of the grab circle
  float _radius = 0.5f;                              // world units
  float maxMotorTorque = 0.0f;                       // N m
  float motorSpeed = 0.0f;                           // degrees per second, the magnitude
  RotateDirection _direction = RotateDirection::Clockwise;
  bool AutoRotate = true;

  // Run time: the motor handed to the joint.
  engine::JointMotor2D _jointMotor;

  // Logs "Line ended" and seizes the line; not the base step, so "Line draw end" is not logged. A
  // rotor without its hinge or grab centre seizes nothing, with a warning.
  void OnLineEnded() override;

  // The motor speed for a direction: -speed for Clockwise, +speed for CounerClockwise.
  static float MotorSpeedFor(RotateDirection direction, float speed);

  // Template fields: the base fields, _joint, _objCollider, _radius, maxMotorTorque, motorSpeed,
  // _direction, AutoRotate.
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace game
