/*
 * Turns a collider's fields and pose into Box2D fixtures and keeps them in step with its object.
 * Setters that alter the shape mark it dirty and queue it with the world; Sync then decides
 * whether a rebuild is needed, and Build finds the body, computes the frame, checks the shapes and
 * creates the fixtures. The frame is relative to the body, so a collider that rides along with its
 * body is not rebuilt. DestroyFixtures undoes a build and comes first in each one. Fixtures can be
 * made or removed only while the world is unlocked.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseStamp.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// The tolerance is absolute up to 1 and relative above: at 1e-5, a value of 100 may differ by
// 0.001.
bool Near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance * std::max(1.0f, std::abs(a)); }

bool FrameFinite(Vec2 origin, float cos, float sin, Vec2 scale) {
  return geometry2d::IsFinite(origin) && std::isfinite(cos) && std::isfinite(sin) && geometry2d::IsFinite(scale);
}

// What Box2D would abort on, checked once more on the final shapes.
std::string CheckShape(const std::vector<Vec2>& points, bool polygon, bool circle, float radius) {
  // Points that are not finite are passed over here and left to the checks below, which have their
  // own message for them.
  for (Vec2 p : points)
    if (geometry2d::IsFinite(p) && !geometry2d::WithinLimit(p))
      return StrCat("a point of the shape, (", p.x, ", ", p.y, ") on its body, lies beyond the ",
                    geometry2d::kMaxCoordinate, "-unit limit");
  if (polygon) return geometry2d::CheckConvexPiece(points);
  for (Vec2 p : points)
    if (!geometry2d::IsFinite(p)) return "a point is not a finite number";
  if (!std::isfinite(radius) || radius < 0.0f) return "a radius is not a finite number of 0 or more";
  if (!geometry2d::WithinLimit(radius))
    return StrCat("a radius of ", radius, " is beyond the ", geometry2d::kMaxCoordinate, "-unit limit");
  if (circle && radius < geometry2d::kMinPointDistance) return "a circle is smaller than 0.005";
  if (!circle && (points.size() != 2 || Distance(points[0], points[1]) < geometry2d::kMinPointDistance))
    return "an edge is shorter than 0.005";
  return {};
}

}  // namespace

Vec2 Collider2D::ShapeFrame::Apply(Vec2 local) const {
  // Scale, then rotate, then shift. With scale (2, 1), a quarter turn and origin (5, 5), the point
  // (1, 0) becomes (2, 0), then (0, 2), then (5, 7).
  const float x = local.x * scale.x;
  const float y = local.y * scale.y;
  return {origin.x + x * cos - y * sin, origin.y + x * sin + y * cos};
}

float Collider2D::ShapeFrame::ScaleRadius(float radius) const {
  return radius * std::max(std::abs(scale.x), std::abs(scale.y));
}

// Covers a collider that is still registered; after OnDestroy or ForgetWorld world_ is null and
// nothing is unregistered twice.
Collider2D::~Collider2D() {
  DestroyFixtures();
  if (world_ != nullptr) {
    world_->ForgetIgnores(this);
    world_->Unregister(this);
  }
}

PhysicsWorld* Collider2D::World() {
  // Joins the world on first use, so setters work before Awake. The id is drawn before Register,
  // and a collider that lost its world gets a new one when it joins again.
  if (world_ == nullptr) {
    world_ = &PhysicsWorld::Of(GetEngine());
    id_ = world_->NextColliderId();
    world_->Register(this);
  }
  return world_;
}

void Collider2D::Awake() { World(); }

void Collider2D::OnEnable() {
  World();
  MarkShapeDirty();
}

void Collider2D::OnDisable() { DestroyFixtures(); }

void Collider2D::OnDestroy() {
  DestroyFixtures();
  if (world_ != nullptr) {
    world_->ForgetIgnores(this);
    world_->Unregister(this);
  }
  world_ = nullptr;
}

// Drops the pointers without calling Box2D or the world, and clears pending_ so that the collider
// can be queued again later.
void Collider2D::ForgetWorld() {
  fixtures_.clear();
  body_ = nullptr;
  b2Body_ = nullptr;
  pending_ = false;
  world_ = nullptr;
}

void Collider2D::MarkShapeDirty() {
  dirty_ = true;
  // pending_ keeps the collider from being queued twice, so several changed fields need just one
  // entry.
  if (World() != nullptr && !pending_) {
    pending_ = true;
    world_->pendingBuilds_.push_back(this);
  }
}

void Collider2D::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  // Rebuilt rather than flipped in place, so that a touching pair ends as what it was and begins
  // again as what it is (and a trigger stops weighing on its body).
  MarkShapeDirty();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (!geometry2d::WithinLimit(offset)) {
    Log::Error(StrCat(TypeName(), " on ", Owner().Path(), ": offset (", offset.x, ", ", offset.y,
                      ") is not a finite vector within ", geometry2d::kMaxCoordinate,
                      " units; the offset is unchanged"));
    return;
  }
  offset_ = offset;
  MarkShapeDirty();
}

void Collider2D::SetFriction(float friction) {
  if (!std::isfinite(friction) || friction < 0.0f) {
    Log::Error(StrCat(TypeName(), " on ", Owner().Path(), ": friction ", friction, " must be 0 or more"));
    return;
  }
  friction_ = friction;
  // Changed in place, without a rebuild, so touching pairs are not ended and begun again.
  for (b2Fixture* fixture : fixtures_) fixture->SetFriction(friction);
  RemixContacts();
}

void Collider2D::SetBounciness(float bounciness) {
  if (!std::isfinite(bounciness) || bounciness < 0.0f) {
    Log::Error(StrCat(TypeName(), " on ", Owner().Path(), ": bounciness ", bounciness, " must be 0 or more"));
    return;
  }
  bounciness_ = bounciness;
  for (b2Fixture* fixture : fixtures_) fixture->SetRestitution(bounciness);
  RemixContacts();
}

void Collider2D::RemixContacts() {
  // Box2D mixes friction and restitution when a contact is made; existing ones are told again.
  if (b2Body_ == nullptr) return;
  for (b2ContactEdge* edge = b2Body_->GetContactList(); edge != nullptr; edge = edge->next) {
    b2Contact* contact = edge->contact;
    // The body's contact list also holds contacts of other colliders on the same body; those are
    // skipped.
    if (std::find(fixtures_.begin(), fixtures_.end(), contact->GetFixtureA()) == fixtures_.end() &&
        std::find(fixtures_.begin(), fixtures_.end(), contact->GetFixtureB()) == fixtures_.end())
      continue;
    contact->ResetFriction();
    contact->ResetRestitution();
  }
}

Rigidbody2D* Collider2D::AttachedRigidbody() {
  // Pending builds run first so that the answer reflects the latest changes. With no fixtures, as
  // when disabled or refused, the hierarchy is asked instead.
  if (world_ != nullptr) world_->BuildPendingColliders();
  return b2Body_ != nullptr ? body_ : ResolveBody();
}

std::size_t Collider2D::ShapeCount() {
  if (world_ != nullptr) world_->BuildPendingColliders();
  return fixtures_.size();
}

Rigidbody2D* Collider2D::ResolveBody() const { return Owner().GetComponentInParent<Rigidbody2D>(true); }

std::uint64_t Collider2D::ComputeStamp(const Rigidbody2D* body) const {
  return physics_detail::PoseStamp(&Owner(), body != nullptr ? &body->Owner() : nullptr);
}

Collider2D::ShapeFrame Collider2D::ComputeFrame(const Rigidbody2D* body) const {
  ShapeFrame frame;
  const Transform& transform = GetTransform();
  const Vec3 scale = transform.LossyScale();
  frame.scale = {scale.x, scale.y};
  // On the body's own object only scale is left to apply: the default origin, cos and sin leave
  // the position and angle alone.
  if (body != nullptr && &body->Owner() == &Owner()) return frame;  // the body's own frame
  const Vec3 position = transform.Position();
  double angle = transform.Rotation() * kDegToRad;
  double x = position.x;
  double y = position.y;
  if (body != nullptr) {
    // Into the body's frame: its object's world position and rotation, without scale.
    const Transform& bodyTransform = body->GetTransform();
    const Vec3 bodyPosition = bodyTransform.Position();
    const double bodyAngle = bodyTransform.Rotation() * kDegToRad;
    const double dx = x - bodyPosition.x;
    const double dy = y - bodyPosition.y;
    // Rotates the difference back by the body's angle. With the body at (10, 0) turned 90 degrees
    // and the collider at (10, 2), dx is 0 and dy is 2, which gives (2, 0) in the body's frame.
    x = dx * std::cos(bodyAngle) + dy * std::sin(bodyAngle);
    y = -dx * std::sin(bodyAngle) + dy * std::cos(bodyAngle);
    angle -= bodyAngle;
  }
  // Worked out in double and narrowed only here, which loses less when large world positions are
  // subtracted.
  frame.origin = {static_cast<float>(x), static_cast<float>(y)};
  frame.cos = static_cast<float>(std::cos(angle));
  frame.sin = static_cast<float>(std::sin(angle));
  return frame;
}

void Collider2D::Sync() {
  if (world_ == nullptr) return;
  if (!IsActiveAndEnabled()) {
    if (!fixtures_.empty()) DestroyFixtures();
    return;
  }
  Rigidbody2D* target = target_.Get();
  // A null target means either the static body or a body that has died; targetIsBody_ tells them
  // apart, and only the second forces a rebuild.
  if (dirty_ || (targetIsBody_ && target == nullptr)) {
    Build();
    return;
  }
  // The search up the hierarchy is repeated only when the world's body generation differs from the
  // one last compared.
  if (bodyGeneration_ != world_->BodyGeneration()) {
    bodyGeneration_ = world_->BodyGeneration();
    if (ResolveBody() != target) {
      Build();
      return;
    }
  }
  const std::uint64_t stamp = ComputeStamp(target);
  const Vec3 scale = GetTransform().LossyScale();
  // The cheap way out: same stamp and exactly the same scale, so neither the search nor the
  // trigonometry is needed.
  if (stamp == stamp_ && scale.x == builtFrame_.scale.x && scale.y == builtFrame_.scale.y) return;
  // The change may also have been a new parent, which can put another body nearest.
  if (ResolveBody() != target) {
    Build();
    return;
  }
  const ShapeFrame frame = ComputeFrame(target);
  stamp_ = stamp;
  // When body and collider move together, the relative frame differs only by rounding; the
  // tolerance keeps that from causing a rebuild.
  constexpr float kTolerance = 1e-5f;
  if (Near(frame.origin.x, builtFrame_.origin.x, kTolerance) &&
      Near(frame.origin.y, builtFrame_.origin.y, kTolerance) && Near(frame.cos, builtFrame_.cos, kTolerance) &&
      Near(frame.sin, builtFrame_.sin, kTolerance) && Near(frame.scale.x, builtFrame_.scale.x, kTolerance) &&
      Near(frame.scale.y, builtFrame_.scale.y, kTolerance)) {
    // The scale is stored exactly because the early exit compares it exactly. Origin and rotation
    // keep their built values, so slow drift adds up until it passes the tolerance.
    builtFrame_.scale = frame.scale;
    return;
  }
  Build();
}

void Collider2D::Build() {
  DestroyFixtures();
  dirty_ = false;
  if (world_ == nullptr || !IsActiveAndEnabled()) return;
  if (!world_->CheckUnlocked("Building a collider")) {
    // Stays dirty so that a later Sync tries again once the world is unlocked.
    dirty_ = true;
    return;
  }
  Rigidbody2D* body = ResolveBody();
  // Target, frame and stamp are recorded before the geometry is checked. A refused collider
  // therefore does not rebuild and log its error at every Sync, but waits for a change.
  target_ = body;
  targetIsBody_ = body != nullptr;
  b2Body* target = body != nullptr ? body->EnsureBody() : world_->StaticBody();
  bodyGeneration_ = world_->BodyGeneration();
  if (target == nullptr) return;
  const ShapeFrame frame = ComputeFrame(body);
  builtFrame_ = frame;
  stamp_ = ComputeStamp(body);

  std::vector<Shape> shapes;
  const std::string error = CheckedShapes(frame, shapes);
  if (error.empty() && shapes.empty()) return;  // a legal, quiet state
  if (!error.empty()) {
    Log::Error(StrCat(TypeName(), " on ", Owner().Path(), ": ", error, "; the collider is not built"));
    return;
  }

  b2FixtureDef def;
  def.density = 0.0f;  // we work the mass out ourselves (see Rigidbody2D)
  def.friction = friction_;
  def.restitution = bounciness_;
  def.isSensor = isTrigger_;
  // Leads from any of the fixtures back to the one collider they belong to.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  for (const Shape& s : shapes) {
    switch (s.kind) {
      case Shape::Kind::Polygon: {
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < s.points.size(); ++i) vertices[i].Set(s.points[i].x, s.points[i].y);
        b2PolygonShape polygon;
        polygon.Set(vertices, static_cast<int32>(s.points.size()));
        def.shape = &polygon;
        // CreateFixture copies the shape, so a local one is enough; this holds for the circle and
        // edge below too.
        fixtures_.push_back(target->CreateFixture(&def));
        break;
      }
      case Shape::Kind::Circle: {
        b2CircleShape circle;
        circle.m_p.Set(s.points[0].x, s.points[0].y);
        circle.m_radius = s.radius;
        def.shape = &circle;
        fixtures_.push_back(target->CreateFixture(&def));
        break;
      }
      case Shape::Kind::Edge: {
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(s.points[0].x, s.points[0].y), b2Vec2(s.points[1].x, s.points[1].y));
        // An edge of radius 0 still gets Box2D's usual polygon skin.
        edge.m_radius = std::max(s.radius, b2_polygonRadius);
        def.shape = &edge;
        fixtures_.push_back(target->CreateFixture(&def));
        break;
      }
    }
  }
  // Set only after the fixtures exist, so a non-null b2Body_ means that the collider is built.
  body_ = body;
  b2Body_ = target;
  if (body != nullptr) {
    // Attached before the mass is refreshed, so that the new mass can count this collider.
    body->Attach(this);
    body->RefreshMass();
  }
}

std::string Collider2D::CheckedShapes(const ShapeFrame& frame, std::vector<Shape>& shapes) const {
  // A pose that is not finite never reaches BuildShapes. The first error ends the checks, and
  // shapes may then be partly filled, so use it only when the result is empty.
  std::string error = FrameFinite(frame.origin, frame.cos, frame.sin, frame.scale)
                          ? BuildShapes(frame, shapes)
                          : "its object's pose or scale is not a finite number";
  if (error.empty() && shapes.empty() && !MayHaveNoShape()) error = "has no shape";
  for (std::size_t i = 0; i < shapes.size() && error.empty(); ++i) {
    const Shape& s = shapes[i];
    error = CheckShape(s.points, s.kind == Shape::Kind::Polygon, s.kind == Shape::Kind::Circle, s.radius);
  }
  return error;
}

// Runs the same checks as Build without touching fixtures or stored state. The body's own pose
// comes first, since the frame is computed from it.
std::string Collider2D::GeometryError() const {
  const Rigidbody2D* body = ResolveBody();
  if (body != nullptr) {
    if (std::string error = body->PoseError(); !error.empty()) return error;
  }
  std::vector<Shape> shapes;
  return CheckedShapes(ComputeFrame(body), shapes);
}

void Collider2D::DestroyFixtures() {
  // Nothing to remove from Box2D: just let go of the body.
  if (fixtures_.empty() || b2Body_ == nullptr || world_ == nullptr) {
    fixtures_.clear();
    if (body_ != nullptr) body_->Detach(this);
    body_ = nullptr;
    b2Body_ = nullptr;
    return;
  }
  // While locked, everything stays as it is. After a disable, Sync finds the leftover fixtures and
  // removes them later.
  if (!world_->CheckUnlocked("Removing a collider")) return;
  for (b2Fixture* fixture : fixtures_) b2Body_->DestroyFixture(fixture);
  fixtures_.clear();
  Rigidbody2D* body = body_;
  // Cleared before the body is told, so that Detach and RefreshMass do not meet a collider that
  // still points at it.
  body_ = nullptr;
  b2Body_ = nullptr;
  if (body != nullptr) {
    body->Detach(this);
    body->RefreshMass();
  }
}

void Collider2D::ForgetFixtures() {
  // Cleared without DestroyFixture, as the fixtures no longer exist. The rebuild queued below
  // looks for the next body, or uses the static one.
  fixtures_.clear();
  body_ = nullptr;
  b2Body_ = nullptr;
  MarkShapeDirty();
}

}  // namespace engine
