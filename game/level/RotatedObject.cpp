/*
 * Hinges the finished line to the rotor if it is within reach at that moment. OnLineEnded looks
 * once for colliders around the grab centre, keeps those tagged as the line, and joins the body
 * behind each to the hinge. MotorSpeedFor turns the authored magnitude and direction into the
 * signed speed that the motor gets.
 */
#include "game/level/RotatedObject.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/level/TagsGlobal.h"

namespace game {

void RotatedObject::OnLineEnded() {
  engine::Log::Error("Line ended");
  engine::HingeJoint2D* joint = _joint.Get();
  const engine::GameObject* centre = _objCollider.Get();
  if (joint == nullptr || centre == nullptr) {
    engine::Log::Warning(engine::StrCat("Rotor ", Owner().Path(), ": ", joint == nullptr ? "_joint" : "_objCollider",
                                        " is not set; it seizes nothing"));
    return;
  }
  const std::vector<engine::Collider2D*> found =
      engine::PhysicsWorld::Of(GetEngine()).OverlapCircleAll(centre->GetTransform().Position().XY(), _radius);
  // The results are held as handles because the loop changes parents and joints; a collider that
  // goes away meanwhile then reads as null and is skipped.
  const std::vector<engine::Handle<engine::Collider2D>> colliders(found.begin(), found.end());
  for (const engine::Handle<engine::Collider2D>& handle : colliders) {
    engine::Collider2D* collider = handle.Get();
    if (collider == nullptr || !collider->Owner().CompareTag(TagsGlobal::TagLine)) continue;
    engine::Log::Error("Find");
    engine::Rigidbody2D* line = collider->AttachedRigidbody();
    if (line == nullptr) {
      engine::Log::Error(engine::StrCat("Rotor ", Owner().Path(), ": the line ", collider->Owner().Path(),
                                        " has no body to hinge"));
      continue;
    }
    // The true keeps the line's world pose, so it is hinged where it lies. If several line
    // colliders are found, each pass sets the connected body again and the last one stays.
    line->Owner().SetParent(&Owner(), true);
    joint->SetConnectedBody(line);
    if (AutoRotate) {
      joint->SetUseMotor(true);
      _jointMotor = {MotorSpeedFor(_direction, motorSpeed), maxMotorTorque};
      joint->SetMotor(_jointMotor);
    }
    // The picture also keeps its world pose; it is optional, and a rotor without one still seizes
    // the line.
    if (engine::SpriteRenderer* picture = _spriteRenderer().Get()) picture->Owner().SetParent(&line->Owner(), true);
  }
}

float RotatedObject::MotorSpeedFor(RotateDirection direction, float speed) {
  // A speed of 90 gives -90 for Clockwise and 90 otherwise; a negative authored speed swaps the
  // two directions.
  return direction == RotateDirection::Clockwise ? -speed : speed;
}

void RotatedObject::Describe(engine::ComponentRegistry& registry) {
  auto registration = registry.Register<RotatedObject>("RotatedObject");
  DescribeBase(registration);
  // _jointMotor is not a template field, since it is worked out from these values when the line is
  // seized.
  registration.Field("_joint", &RotatedObject::_joint)
      .Field("_objCollider", &RotatedObject::_objCollider)
      .Field("_radius", &RotatedObject::_radius)
      .Field("maxMotorTorque", &RotatedObject::maxMotorTorque)
      .Field("motorSpeed", &RotatedObject::motorSpeed)
      .Field("_direction", &RotatedObject::_direction)
      .Field("AutoRotate", &RotatedObject::AutoRotate);
}

}  // namespace game
