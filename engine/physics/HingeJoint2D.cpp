/*
 * Keeps a Box2D revolute joint in step with the component's settings. Most setters only store a
 * value and mark the joint dirty; Sync then rebuilds it through Create, while motor changes go
 * straight to a live joint. The component registers with the physics world on first use and must
 * destroy its joint before letting go of that world. joint_ is null whenever no joint is made, and
 * the code that reads it allows for that.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
}  // namespace

HingeJoint2D::~HingeJoint2D() {
  // The joint has to go while world_ is still set. After OnDestroy both pointers are normally null
  // already, and this does nothing.
  DestroyJoint();
  if (world_ != nullptr) world_->Unregister(this);
}

PhysicsWorld* HingeJoint2D::World() {
  if (world_ == nullptr) {
    world_ = &PhysicsWorld::Of(GetEngine());
    world_->Register(this);
  }
  return world_;
}

void HingeJoint2D::Awake() { World(); }

void HingeJoint2D::OnEnable() {
  World();
  MarkDirty();
}

void HingeJoint2D::OnDisable() { DestroyJoint(); }

void HingeJoint2D::OnDestroy() {
  DestroyJoint();
  if (world_ != nullptr) world_->Unregister(this);
  world_ = nullptr;
}

// Drops both pointers without calling into the world, so a later OnDestroy or destructor does not
// touch it.
void HingeJoint2D::ForgetWorld() {
  joint_ = nullptr;
  world_ = nullptr;
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  // The flag tells "never connected" from "connected to a body since destroyed", as the handle
  // gives null for both. Passing null in the second case therefore still goes on to tie the joint
  // to the world.
  if (body == connected_.Get() && hasConnected_ == (body != nullptr)) return;
  // Remade around the anchor's current world position, so that neither body jumps.
  const Vec2 worldAnchor = WorldAnchor();
  DestroyJoint();
  connected_ = body;
  hasConnected_ = body != nullptr;
  connectedAnchor_ = body != nullptr ? body->GetTransform().InverseTransformPoint(Vec3(worldAnchor)).XY() : worldAnchor;
  // Lets a failure with the new body be logged even if one was already reported for the old.
  reportedError_ = false;
  MarkDirty();
  Sync();
}

void HingeJoint2D::SetAnchor(Vec2 localPoint) {
  if (!geometry2d::IsFinite(localPoint)) {
    Log::Error(StrCat("HingeJoint2D on ", Owner().Path(), ": anchor (", localPoint.x, ", ", localPoint.y,
                      ") is not a finite vector; the anchor is unchanged"));
    return;
  }
  anchor_ = localPoint;
  MarkDirty();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 point) {
  if (!geometry2d::IsFinite(point)) {
    Log::Error(StrCat("HingeJoint2D on ", Owner().Path(), ": connected anchor (", point.x, ", ", point.y,
                      ") is not a finite vector; the anchor is unchanged"));
    return;
  }
  connectedAnchor_ = point;
  autoConnectedAnchor_ = false;
  MarkDirty();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
  autoConnectedAnchor_ = automatic;
  MarkDirty();
}

void HingeJoint2D::SetUseMotor(bool useMotor) {
  useMotor_ = useMotor;
  // A live joint takes the change directly; otherwise Create reads useMotor_ when it makes one.
  if (joint_ != nullptr) joint_->EnableMotor(useMotor);
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
  if (!std::isfinite(motor.motorSpeed) || !std::isfinite(motor.maxMotorTorque) || motor.maxMotorTorque < 0.0f) {
    Log::Error(StrCat("HingeJoint2D on ", Owner().Path(), ": motor speed ", motor.motorSpeed, " and maximum torque ",
                      motor.maxMotorTorque, " must be finite, the torque 0 or more; the motor is unchanged"));
    return;
  }
  motor_ = motor;
  if (joint_ == nullptr) return;
  joint_->SetMaxMotorTorque(motor.maxMotorTorque);
  // Box2D wants radians: 180 degrees per second becomes about 3.14.
  joint_->SetMotorSpeed(DegToRad(motor.motorSpeed));
}

Vec2 HingeJoint2D::WorldAnchor() {
  if (joint_ != nullptr) {
    // This body is body A with a connected body, body B with the world.
    const b2Vec2 p = hasConnected_ ? joint_->GetAnchorA() : joint_->GetAnchorB();
    return {p.x, p.y};
  }
  return GetTransform().TransformPoint(Vec3(anchor_)).XY();
}

void HingeJoint2D::Sync() {
  if (world_ == nullptr) return;
  // A disabled component loses its joint but keeps dirty_ as it is; OnEnable sets it, so the joint
  // is made again.
  if (!IsActiveAndEnabled()) {
    DestroyJoint();
    return;
  }
  if (hasConnected_ && !connected_) {
    // The connected body is gone: hold on to the world where the anchor is now.
    hasConnected_ = false;
    connectedAnchor_ = WorldAnchor();
    MarkDirty();
  }
  if (dirty_) Create();
}

void HingeJoint2D::Create() {
  DestroyJoint();
  // Cleared before the checks, so a joint that cannot be made is not tried again on every Sync,
  // only once something marks it dirty.
  dirty_ = false;
  if (!world_->CheckUnlocked("Making a hinge joint")) {
    // A locked world is only a delay, so the flag goes back up for a later Sync.
    dirty_ = true;
    return;
  }
  const auto fail = [this](const std::string& reason) {
    // Logged once until a joint is made or the connected body changes.
    if (!reportedError_)
      Log::Error(StrCat("HingeJoint2D on ", Owner().Path(), ": ", reason, "; the joint is not made"));
    reportedError_ = true;
  };
  Rigidbody2D* own = Owner().GetComponent<Rigidbody2D>();
  if (own == nullptr) return fail("it needs a Rigidbody2D on the same object");
  Rigidbody2D* other = connected_.Get();
  if (other == own) return fail("its connected body is its own body");
  b2Body* ownBody = own->EnsureBody();
  b2Body* otherBody = other != nullptr ? other->EnsureBody() : world_->StaticBody();
  if (ownBody == nullptr || otherBody == nullptr) return fail("a body could not be made");
  // The anchors below are computed from the transforms but stored relative to the Box2D bodies, so
  // both must agree first.
  own->SyncFromTransform();
  if (other != nullptr) other->SyncFromTransform();

  const Vec2 worldAnchor = GetTransform().TransformPoint(Vec3(anchor_)).XY();
  Vec2 connectedWorld;
  if (autoConnectedAnchor_) {
    connectedWorld = worldAnchor;
    connectedAnchor_ =
        other != nullptr ? other->GetTransform().InverseTransformPoint(Vec3(worldAnchor)).XY() : worldAnchor;
  } else {
    // A hand-set connected anchor may differ from this body's anchor; the solver then pulls the
    // two points together.
    connectedWorld =
        other != nullptr ? other->GetTransform().TransformPoint(Vec3(connectedAnchor_)).XY() : connectedAnchor_;
  }
  if (!geometry2d::IsFinite(worldAnchor) || !geometry2d::IsFinite(connectedWorld))
    return fail("its anchors are not finite (is an object scaled to 0?)");
  if (!geometry2d::WithinLimit(worldAnchor) || !geometry2d::WithinLimit(connectedWorld))
    return fail(StrCat("its anchors (", worldAnchor.x, ", ", worldAnchor.y, ") and (", connectedWorld.x, ", ",
                       connectedWorld.y, ") lie beyond the ", geometry2d::kMaxCoordinate, "-unit limit"));

  b2RevoluteJointDef def;
  if (other != nullptr) {
    def.bodyA = ownBody;
    def.bodyB = otherBody;
    def.localAnchorA = ownBody->GetLocalPoint(ToB2(worldAnchor));
    def.localAnchorB = otherBody->GetLocalPoint(ToB2(connectedWorld));
  } else {
    // The driven body is body B, so that a motor speed turns it the way its sign says.
    def.bodyA = otherBody;
    def.bodyB = ownBody;
    def.localAnchorA = otherBody->GetLocalPoint(ToB2(connectedWorld));
    def.localAnchorB = ownBody->GetLocalPoint(ToB2(worldAnchor));
  }
  // Makes the present pose the joint's zero angle: with body A at 30 degrees and body B at 90, the
  // reference is 60 (held in radians).
  def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
  def.enableMotor = useMotor_;
  def.motorSpeed = DegToRad(motor_.motorSpeed);
  def.maxMotorTorque = motor_.maxMotorTorque;
  def.collideConnected = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  joint_ = static_cast<b2RevoluteJoint*>(world_->Box2DWorld().CreateJoint(&def));
  // Box2D does not simulate sleeping bodies, so without this a new joint or motor could have no
  // effect until something else woke them.
  def.bodyA->SetAwake(true);
  def.bodyB->SetAwake(true);
  reportedError_ = false;
}

void HingeJoint2D::DestroyJoint() {
  if (joint_ == nullptr) return;
  if (world_ == nullptr) {
    joint_ = nullptr;
    return;
  }
  // While the world is locked joint_ is kept, because the joint still exists in Box2D.
  if (!world_->CheckUnlocked("Removing a hinge joint")) return;
  world_->Box2DWorld().DestroyJoint(joint_);
  joint_ = nullptr;
}

}  // namespace engine
