#pragma once
// A hinge between this object's Rigidbody2D and a connected body (none: the world), with a motor.
//
// The anchor is a point in this object's space; the connected anchor is in the connected object's
// space (in world space without a connected body). By default the connected anchor is worked out
// from the anchor when the joint is made, so nothing jumps; setting it turns that off.
//
// Motor: the speed, in degrees per second, at which the hinge turns the connected body relative to
// this one; without a connected body, this body relative to the world. Positive is
// counter-clockwise, so a negative speed turns the driven body clockwise.
//
// Changing the connected body at run time remakes the joint around its current world anchor.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class b2RevoluteJoint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

struct JointMotor2D {
  float motorSpeed = 0.0f;          // degrees per second
  float maxMotorTorque = 10000.0f;  // N m
};

class HingeJoint2D : public Component {
 public:
  HingeJoint2D() = default;
  ~HingeJoint2D() override;

  Rigidbody2D* ConnectedBody() const { return connected_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);

  Vec2 Anchor() const { return anchor_; }
  void SetAnchor(Vec2 localPoint);
  Vec2 ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 point);
  bool AutoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);

  bool UseMotor() const { return useMotor_; }
  void SetUseMotor(bool useMotor);
  JointMotor2D Motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);

  // The anchor in world space, as the joint holds it now.
  Vec2 WorldAnchor();
  // Null while the joint is not made (disabled, no body, or an error).
  b2RevoluteJoint* Box2DJoint() const { return joint_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* World();
  void Sync();
  void Create();
  void DestroyJoint();
  void ForgetJoint() {
    joint_ = nullptr;
    dirty_ = true;
  }
  void ForgetWorld();
  void MarkDirty() { dirty_ = true; }

  PhysicsWorld* world_ = nullptr;
  b2RevoluteJoint* joint_ = nullptr;
  Handle<Rigidbody2D> connected_;
  bool hasConnected_ = false;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  bool autoConnectedAnchor_ = true;
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool dirty_ = true;
  bool reportedError_ = false;
};

}  // namespace engine
