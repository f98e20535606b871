/*
 * Keeps a Box2D body and its scene object in step, and works out the body's mass from its
 * colliders or from set values. EnsureBody makes the body on demand from settings kept in the
 * fields, so they can be set before it exists. SyncFromTransform carries object moves to the body
 * and WriteBackPose carries simulated motion back; a stamp and the last synced pose tell one from
 * the other. Velocity, force and impulse calls reject non-finite values, then ask Usable for an
 * active, unlocked body.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseStamp.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Mass properties at 1 kg/m², about the shape's own centroid.
struct MassPart {
  double mass = 0.0;
  double cx = 0.0;
  double cy = 0.0;
  double inertia = 0.0;
};

// Sums a fan of triangles from the first vertex, then moves the inertia to the centroid. For a
// unit square with a corner at the origin, two triangles of area 0.5 give mass 1, centroid (0.5,
// 0.5) and inertia 2/3 about the corner, which becomes 2/3 - 0.5 = 1/6.
MassPart PolygonMass(const b2PolygonShape& polygon) {
  MassPart part;
  const b2Vec2 s = polygon.m_vertices[0];
  double area = 0.0;
  double cx = 0.0;
  double cy = 0.0;
  double inertiaAboutS = 0.0;
  for (int i = 0; i < polygon.m_count; ++i) {
    const b2Vec2 v1 = polygon.m_vertices[i];
    const b2Vec2 v2 = polygon.m_vertices[i + 1 < polygon.m_count ? i + 1 : 0];
    const double e1x = static_cast<double>(v1.x) - s.x;
    const double e1y = static_cast<double>(v1.y) - s.y;
    const double e2x = static_cast<double>(v2.x) - s.x;
    const double e2y = static_cast<double>(v2.y) - s.y;
    // Twice the signed area of the triangle, positive for counter-clockwise vertices. The first
    // and last rounds touch the first vertex itself and add zero.
    const double d = e1x * e2y - e1y * e2x;
    area += 0.5 * d;
    cx += 0.5 * d * (e1x + e2x) / 3.0;
    cy += 0.5 * d * (e1y + e2y) / 3.0;
    inertiaAboutS += (d / 12.0) * (e1x * e1x + e2x * e1x + e2x * e2x + e1y * e1y + e2y * e1y + e2y * e2y);
  }
  // A degenerate polygon returns an all-zero part, which avoids the division below and adds
  // nothing to the body's sums.
  if (area <= 0.0) return part;
  cx /= area;
  cy /= area;
  part.mass = area;
  part.cx = cx + s.x;
  part.cy = cy + s.y;
  // Parallel axis theorem: cx and cy are still relative to the first vertex here, as the inertia
  // is.
  part.inertia = inertiaAboutS - area * (cx * cx + cy * cy);
  return part;
}

// Box2D's SetMassData asserts that the inertia about the centre stays positive once it takes away
// mass * |centre|² in single precision; nudge the value until its own arithmetic agrees.
float GuardedInertia(float mass, b2Vec2 center, double inertiaAboutCenter) {
  // Written as a negated comparison so that NaN is caught too. A result of 0 gives the body no
  // rotational inertia, and Box2D then does not let torques turn it.
  if (!(inertiaAboutCenter > 0.0) || !std::isfinite(inertiaAboutCenter)) return 0.0f;
  const float shift = mass * b2Dot(center, center);
  float inertia = static_cast<float>(inertiaAboutCenter + static_cast<double>(shift));
  // Each try adds 0.01 percent plus a small constant, which matters when the value is near zero.
  // The loop is bounded; if 64 tries do not suffice, the result is 0.
  for (int i = 0; i < 64 && !(inertia - mass * b2Dot(center, center) > 0.0f); ++i) inertia = inertia * 1.0001f + 1e-6f;
  return inertia - mass * b2Dot(center, center) > 0.0f ? inertia : 0.0f;
}

}  // namespace

const char* BodyTypeName(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return "static";
    case BodyType::Kinematic:
      return "kinematic";
    case BodyType::Dynamic:
      break;
  }
  return "dynamic";
}

// The body goes first, since releasing it needs the world pointer. After OnDestroy or ForgetWorld
// that pointer is null and nothing is unregistered a second time.
Rigidbody2D::~Rigidbody2D() {
  ReleaseBody();
  if (world_ != nullptr) world_->Unregister(this);
}

// The component registers itself once, on the first call that finds no world; later calls return
// the stored pointer.
PhysicsWorld* Rigidbody2D::World() {
  if (world_ == nullptr) {
    world_ = &PhysicsWorld::Of(GetEngine());
    world_->Register(this);
  }
  return world_;
}

void Rigidbody2D::Awake() { World(); }

void Rigidbody2D::OnEnable() {
  if (EnsureBody() == nullptr || !world_->CheckUnlocked("Enabling a Rigidbody2D")) return;
  // Forced, so that the pose is compared even if the stamp matches, and done before enabling, so
  // that the body enters the world where its object is.
  SyncFromTransform(true);
  body_->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
  if (body_ != nullptr && world_->CheckUnlocked("Disabling a Rigidbody2D")) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  ReleaseBody();
  if (world_ != nullptr) world_->Unregister(this);
  world_ = nullptr;
}

// Drops the pointers without destroying or unregistering anything, so the destructor later touches
// neither Box2D nor the world.
void Rigidbody2D::ForgetWorld() {
  body_ = nullptr;
  world_ = nullptr;
  colliders_.clear();
}

std::string Rigidbody2D::PoseError() const {
  const Transform& transform = GetTransform();
  const Vec3 position = transform.Position();
  const float rotation = transform.Rotation();
  if (geometry2d::WithinLimit(position.XY()) && std::isfinite(rotation)) return {};
  return StrCat("the object's pose (", position.x, ", ", position.y, ", ", rotation,
                " degrees) is not finite or lies beyond the ", geometry2d::kMaxCoordinate, "-unit limit");
}

// Returns the existing body or makes one; null means the world was locked. An unusable object pose
// does not prevent creation: the body starts at the origin with an error logged.
b2Body* Rigidbody2D::EnsureBody() {
  if (body_ != nullptr) return body_;
  PhysicsWorld* world = World();
  if (world == nullptr || !world->CheckUnlocked("Creating a Rigidbody2D")) return nullptr;
  const Transform& transform = GetTransform();
  Vec3 position = transform.Position();
  float rotation = transform.Rotation();
  if (!geometry2d::WithinLimit(position.XY()) || !std::isfinite(rotation)) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(), ": the object's pose (", position.x, ", ", position.y, ", ",
                      rotation, " degrees) is not finite or lies beyond the ", geometry2d::kMaxCoordinate,
                      "-unit limit; the body starts at the origin"));
    position = {};
    rotation = 0.0f;
  }
  b2BodyDef def;
  def.type = ToB2(type_);
  def.position.Set(position.x, position.y);
  def.angle = DegToRad(rotation);
  def.gravityScale = gravityScale_;
  def.bullet = bullet_;
  def.enabled = IsActiveAndEnabled();
  // Lets code that holds only the b2Body find its way back to this component.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body_ = world->world_->CreateBody(&def);
  // Records the pose the body really got, which may be the fallback origin. With the current stamp
  // stored as well, an unforced sync leaves the body alone until the object or an ancestor
  // changes.
  syncedX_ = def.position.x;
  syncedY_ = def.position.y;
  syncedAngle_ = def.angle;
  stamp_ = physics_detail::PoseStamp(&Owner(), nullptr);
  // Raised here and in ReleaseBody, so the counter tells when a body has been made or destroyed
  // and a kept b2Body pointer may be stale.
  world->BumpBodyGeneration();
  RefreshMass();
  return body_;
}

void Rigidbody2D::ReleaseBody() {
  if (body_ == nullptr || world_ == nullptr) {
    body_ = nullptr;
    return;
  }
  if (!world_->CheckUnlocked("Destroying a Rigidbody2D")) return;
  // Box2D frees the fixtures with the body; the colliders rebuild elsewhere if they stay.
  for (Collider2D* collider : colliders_) collider->ForgetFixtures();
  colliders_.clear();
  world_->world_->DestroyBody(body_);
  body_ = nullptr;
  world_->BumpBodyGeneration();
}

// A plain append with no duplicate check. The mass is not recounted here; that takes a
// RefreshMass, or massDirty_ set before the next EnsureMass.
void Rigidbody2D::Attach(Collider2D* collider) { colliders_.push_back(collider); }

void Rigidbody2D::Detach(Collider2D* collider) { std::erase(colliders_, collider); }

// An inactive component gives false without an error, so the caller's request is dropped.
// EnsureBody has to run before world_ is used, because it is what sets that pointer.
bool Rigidbody2D::Usable(const char* operation) {
  if (!IsActiveAndEnabled()) return false;
  return EnsureBody() != nullptr && world_->CheckUnlocked(operation);
}

void Rigidbody2D::SetType(BodyType type) {
  // Stored before any early return, so a body made later is created with this type.
  type_ = type;
  if (body_ == nullptr || !world_->CheckUnlocked("Rigidbody2D.SetType")) return;
  if (body_->GetType() == ToB2(type)) return;
  // Box2D resets the mass data on a type change; ours is put back right after.
  body_->SetType(ToB2(type));
  RefreshMass();
}

// Pending colliders are built before the flag is tested, since their new fixtures can change the
// mass; testing first could return a stale value.
void Rigidbody2D::EnsureMass() {
  if (world_ != nullptr) world_->BuildPendingColliders();
  if (massDirty_) RefreshMass();
}

float Rigidbody2D::Mass() {
  EnsureMass();
  return mass_;
}

void Rigidbody2D::SetMass(float kilograms) {
  if (!std::isfinite(kilograms) || kilograms <= 0.0f) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(), ": mass ", kilograms,
                      " must be a positive finite number; the mass is unchanged"));
    return;
  }
  customMass_ = kilograms;
  RefreshMass();
}

Vec2 Rigidbody2D::CenterOfMass() {
  EnsureMass();
  return center_;
}

void Rigidbody2D::SetCenterOfMass(Vec2 localPoint) {
  if (!geometry2d::IsFinite(localPoint)) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(), ": centre of mass (", localPoint.x, ", ", localPoint.y,
                      ") is not a finite vector; the centre is unchanged"));
    return;
  }
  customCenter_ = localPoint;
  RefreshMass();
}

Vec2 Rigidbody2D::WorldCenterOfMass() {
  EnsureMass();
  if (body_ == nullptr) return GetTransform().TransformPoint(Vec3(center_)).XY();
  // Picks up object moves made since the last step, so the answer fits the object's present pose.
  SyncFromTransform();
  // Uses our own centre rather than Box2D's, because Box2D keeps a centre of mass only for dynamic
  // bodies.
  const b2Vec2 world = body_->GetWorldPoint(b2Vec2(center_.x, center_.y));
  return {world.x, world.y};
}

float Rigidbody2D::Inertia() {
  EnsureMass();
  return inertia_;
}

// Adds up the shapes at 1 kg/m², lets the set mass and centre replace the computed ones
// independently, then fits the inertia to the result. The three values are cached for every body
// type, but only a dynamic body receives them.
void Rigidbody2D::RefreshMass() {
  massDirty_ = false;
  // Area shapes first; triggers weigh nothing.
  double mass = 0.0;
  double mx = 0.0;
  double my = 0.0;
  double inertiaAboutOrigin = 0.0;
  double edgeLength = 0.0;
  double ex = 0.0;
  double ey = 0.0;
  for (const Collider2D* collider : colliders_) {
    if (collider->IsTrigger()) continue;
    for (const b2Fixture* fixture : collider->fixtures_) {
      MassPart part;
      const b2Shape* shape = fixture->GetShape();
      if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        const double r = circle->m_radius;
        part.mass = b2_pi * r * r;
        part.cx = circle->m_p.x;
        part.cy = circle->m_p.y;
        part.inertia = 0.5 * part.mass * r * r;
      } else if (shape->GetType() == b2Shape::e_polygon) {
        part = PolygonMass(*static_cast<const b2PolygonShape*>(shape));
      } else if (shape->GetType() == b2Shape::e_edge) {
        const auto* edge = static_cast<const b2EdgeShape*>(shape);
        const double length = b2Distance(edge->m_vertex1, edge->m_vertex2);
        // Edges are summed apart from areas and count only if no shape has area. Their centre is
        // the average of the midpoints weighted by length.
        edgeLength += length;
        ex += length * 0.5 * (static_cast<double>(edge->m_vertex1.x) + edge->m_vertex2.x);
        ey += length * 0.5 * (static_cast<double>(edge->m_vertex1.y) + edge->m_vertex2.y);
        continue;
      }
      mass += part.mass;
      mx += part.mass * part.cx;
      my += part.mass * part.cy;
      // Each part is shifted to the body's origin, the one point where inertias of different
      // shapes can be added.
      inertiaAboutOrigin += part.inertia + part.mass * (part.cx * part.cx + part.cy * part.cy);
    }
  }

  // Without any area the mass stays 1 kg, and without edges either the centre stays at the body's
  // origin.
  double autoMass = 1.0;
  double autoX = 0.0;
  double autoY = 0.0;
  if (mass > 0.0) {
    autoMass = mass;
    autoX = mx / mass;
    autoY = my / mass;
  } else if (edgeLength > 0.0) {
    autoX = ex / edgeLength;
    autoY = ey / edgeLength;
  }
  const double finalMass = customMass_ ? static_cast<double>(*customMass_) : autoMass;
  const double cx = customCenter_ ? static_cast<double>(customCenter_->x) : autoX;
  const double cy = customCenter_ ? static_cast<double>(customCenter_->y) : autoY;

  double inertia = 0.0;
  if (mass > 0.0) {
    // Takes the shift to the origin back out, leaving the inertia about the computed centre at the
    // computed mass.
    const double aboutAutoCenter = inertiaAboutOrigin - mass * (autoX * autoX + autoY * autoY);
    const double dx = cx - autoX;
    const double dy = cy - autoY;
    // Scales the inertia with the mass, then adds the cost of moving the centre. A 2 by 1 box has
    // 2 kg and 0.833 kg m²; set to 6 kg it gets 2.5, and with its centre moved by 0.5 it gets 2.5
    // + 6 * 0.25 = 4.
    inertia = aboutAutoCenter * (finalMass / mass) + finalMass * (dx * dx + dy * dy);
  } else if (edgeLength > 0.0) {
    // Edges have no area: treat each segment as a thin rod carrying its share of the mass.
    for (const Collider2D* collider : colliders_) {
      if (collider->IsTrigger()) continue;
      for (const b2Fixture* fixture : collider->fixtures_) {
        if (fixture->GetShape()->GetType() != b2Shape::e_edge) continue;
        const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
        const double length = b2Distance(edge->m_vertex1, edge->m_vertex2);
        // Shares the mass by length: segments of 1 m and 3 m on a 1 kg body get 0.25 and 0.75 kg.
        // This needs a second pass, because the total length and the centre are known only after
        // the first.
        const double rodMass = finalMass * length / edgeLength;
        const double midX = 0.5 * (static_cast<double>(edge->m_vertex1.x) + edge->m_vertex2.x) - cx;
        const double midY = 0.5 * (static_cast<double>(edge->m_vertex1.y) + edge->m_vertex2.y) - cy;
        inertia += rodMass * (length * length / 12.0 + midX * midX + midY * midY);
      }
    }
  }

  mass_ = static_cast<float>(finalMass);
  center_ = {static_cast<float>(cx), static_cast<float>(cy)};
  inertia_ = static_cast<float>(inertia);
  // Box2D keeps mass data only on dynamic bodies (SetMassData does nothing on the others).
  if (body_ == nullptr || type_ != BodyType::Dynamic || !world_->CheckUnlocked("Setting a body's mass")) return;
  b2MassData data;
  data.mass = mass_;
  data.center.Set(center_.x, center_.y);
  // Box2D wants the inertia about the body's origin, while inertia_ is about the centre of mass;
  // GuardedInertia makes that shift.
  data.I = GuardedInertia(mass_, data.center, inertia);
  body_->SetMassData(&data);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(), ": gravity scale ", scale, " is not a finite number"));
    return;
  }
  gravityScale_ = scale;
  if (body_ == nullptr) return;
  body_->SetGravityScale(scale);
  // Box2D leaves a sleeping body asleep under a new gravity scale: it would hang in the air.
  if (scale != 0.0f && type_ == BodyType::Dynamic) body_->SetAwake(true);
}

Vec2 Rigidbody2D::Velocity() const {
  if (body_ == nullptr) return {};
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (!geometry2d::IsFinite(velocity)) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(), ": velocity (", velocity.x, ", ", velocity.y,
                      ") is not a finite vector; ignored"));
    return;
  }
  // The velocity is not kept in a field, so one set while the component is inactive is lost and
  // does not apply on enabling.
  if (Usable("Rigidbody2D.SetVelocity")) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const { return body_ != nullptr ? RadToDeg(body_->GetAngularVelocity()) : 0.0f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(), ": angular velocity ", degreesPerSecond,
                      " is not a finite number; ignored"));
    return;
  }
  if (Usable("Rigidbody2D.SetAngularVelocity")) body_->SetAngularVelocity(DegToRad(degreesPerSecond));
}

Vec2 Rigidbody2D::Position() {
  if (body_ == nullptr) return GetTransform().Position().XY();
  // Without this, an object moved by game code would still report the body's old place until the
  // next step.
  SyncFromTransform();
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::Rotation() {
  if (body_ == nullptr) return GetTransform().Rotation();
  SyncFromTransform();
  return RadToDeg(body_->GetAngle());
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (!geometry2d::IsFinite(force)) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(), ": force (", force.x, ", ", force.y,
                      ") is not a finite vector; ignored"));
    return;
  }
  // The last argument wakes a sleeping body, which would otherwise ignore the force.
  if (Usable("Rigidbody2D.AddForce")) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
  if (!geometry2d::IsFinite(force) || !geometry2d::IsFinite(worldPoint)) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(), ": force (", force.x, ", ", force.y, ") at (", worldPoint.x,
                      ", ", worldPoint.y, ") is not finite; ignored"));
    return;
  }
  if (Usable("Rigidbody2D.AddForceAtPosition"))
    body_->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(worldPoint.x, worldPoint.y), true);
}

void Rigidbody2D::AddTorque(float torque) {
  if (!std::isfinite(torque)) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(), ": torque ", torque, " is not a finite number; ignored"));
    return;
  }
  // Torque is in newton metres and goes over as it is; only angles and angular speeds are
  // converted from degrees.
  if (Usable("Rigidbody2D.AddTorque")) body_->ApplyTorque(torque, true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (!geometry2d::IsFinite(impulse)) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(), ": impulse (", impulse.x, ", ", impulse.y,
                      ") is not a finite vector; ignored"));
    return;
  }
  if (Usable("Rigidbody2D.AddImpulse")) body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

void Rigidbody2D::AddImpulseAtPosition(Vec2 impulse, Vec2 worldPoint) {
  if (!geometry2d::IsFinite(impulse) || !geometry2d::IsFinite(worldPoint)) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(), ": impulse (", impulse.x, ", ", impulse.y, ") at (",
                      worldPoint.x, ", ", worldPoint.y, ") is not finite; ignored"));
    return;
  }
  // Comes first because it makes the body if needed, and body_ is used without a check below.
  if (!Usable("Rigidbody2D.AddImpulseAtPosition")) return;
  // The spin it gives needs the inertia of colliders added since the last step.
  EnsureMass();
  // The spin gained is the cross product of the arm and the impulse over the inertia: (0, 2)
  // applied 0.5 m right of the centre gives 1, which at an inertia of 0.5 kg m² adds 2 rad/s.
  body_->ApplyLinearImpulse(b2Vec2(impulse.x, impulse.y), b2Vec2(worldPoint.x, worldPoint.y), true);
}

void Rigidbody2D::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (body_ != nullptr) body_->SetBullet(bullet);
}

// The nearest Rigidbody2D above decides alone. If it is static, inactive or has no body yet, the
// result is null, even if a moving body sits higher up the chain.
Rigidbody2D* Rigidbody2D::Carrier() const {
  if (type_ != BodyType::Kinematic) return nullptr;
  for (const GameObject* o = Owner().Parent(); o != nullptr; o = o->Parent()) {
    Rigidbody2D* above = o->GetComponent<Rigidbody2D>();
    if (above == nullptr) continue;
    const bool moves = above->type_ != BodyType::Static && above->body_ != nullptr && above->IsActiveAndEnabled();
    return moves ? above : nullptr;
  }
  return nullptr;
}

// Expects both bodies to exist, which Carrier checks for the carrier. The carrier's object must
// already have its new pose, since this one's world pose is derived from it.
void Rigidbody2D::FollowCarrier(const Rigidbody2D& carrier) {
  const Transform& transform = GetTransform();
  const Vec3 position = transform.Position();
  const float angle = DegToRad(transform.Rotation());
  if (!geometry2d::IsFinite(position.XY()) || !std::isfinite(angle)) return;
  const b2Vec2 current = body_->GetPosition();
  // An unchanged pose skips SetTransform, which would make Box2D update the body's fixtures in the
  // broad phase for nothing.
  if (current.x != position.x || current.y != position.y || body_->GetAngle() != angle)
    body_->SetTransform(b2Vec2(position.x, position.y), angle);
  const b2Body* above = carrier.body_;
  // Read after the move, because the velocity depends on where the rider's centre now is. Under a
  // carrier turning in place at 2 rad/s, a centre 3 m to its right gets (0, 6) m/s.
  body_->SetLinearVelocity(above->GetLinearVelocityFromWorldPoint(body_->GetWorldCenter()));
  body_->SetAngularVelocity(above->GetAngularVelocity());
  syncedX_ = position.x;
  syncedY_ = position.y;
  syncedAngle_ = angle;
  // Marks this pose as already synced, so that the next sync does not take the ride for a move by
  // game code.
  stamp_ = physics_detail::PoseStamp(&Owner(), nullptr);
}

bool Rigidbody2D::IsAwake() const { return body_ != nullptr && body_->IsAwake(); }

void Rigidbody2D::SyncFromTransform(bool force) {
  if (body_ == nullptr) return;
  const std::uint64_t stamp = physics_detail::PoseStamp(&Owner(), nullptr);
  if (!force && stamp == stamp_) return;
  // Stored before the pose is checked, so a bad pose is reported once and not at every sync until
  // the object changes again.
  stamp_ = stamp;
  const Transform& transform = GetTransform();
  const Vec3 position = transform.Position();
  const float rotation = transform.Rotation();
  if (!geometry2d::IsFinite(position.XY()) || !std::isfinite(rotation)) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(),
                      ": the object was moved to a pose that is not a finite number; the body stays where it was"));
    return;
  }
  if (!geometry2d::WithinLimit(position.XY())) {
    Log::Error(StrCat("Rigidbody2D on ", Owner().Path(), ": the object was moved to (", position.x, ", ", position.y,
                      "), beyond the ", geometry2d::kMaxCoordinate, "-unit limit; the body stays where it was"));
    return;
  }
  const float angle = DegToRad(rotation);
  const b2Vec2 current = body_->GetPosition();
  // The stamp also changes when the pose does not, for example when a parent and child move in
  // ways that cancel out. The body is then neither moved nor woken.
  if (current.x == position.x && current.y == position.y && body_->GetAngle() == angle) {
    syncedX_ = current.x;
    syncedY_ = current.y;
    syncedAngle_ = angle;
    return;
  }
  if (!world_->CheckUnlocked("Moving a body")) return;
  body_->SetTransform(b2Vec2(position.x, position.y), angle);
  // SetTransform does not wake a sleeping body, which could then hang in the air at its new place.
  if (type_ == BodyType::Dynamic && IsActiveAndEnabled()) body_->SetAwake(true);
  syncedX_ = position.x;
  syncedY_ = position.y;
  syncedAngle_ = angle;
}

// The exact comparison is intended: the synced values are copies of what the body was given or
// reported, so a body that Box2D left alone compares equal. Needs an existing body.
bool Rigidbody2D::MovedSinceSync() const {
  const b2Vec2 p = body_->GetPosition();
  return p.x != syncedX_ || p.y != syncedY_ || body_->GetAngle() != syncedAngle_;
}

void Rigidbody2D::WriteBackPose() {
  const b2Vec2 p = body_->GetPosition();
  const float angle = body_->GetAngle();
  Transform& transform = GetTransform();
  transform.SetPosition(Vec2(p.x, p.y));
  transform.SetRotation(RadToDeg(angle));
  // Taken from the body and not read back from the transform, so rounding in the conversion to a
  // parent's space does not look like motion.
  syncedX_ = p.x;
  syncedY_ = p.y;
  syncedAngle_ = angle;
  // Must follow the two transform writes, which alter what the stamp covers; taken earlier, it
  // would make the next sync treat this write as a game move.
  stamp_ = physics_detail::PoseStamp(&Owner(), nullptr);
}

}  // namespace engine
