/*
 * Teaches the template registry how to fill physics components from a file, and turns the physics
 * point query into a list of pointer targets. A registration ties a field name to a setter;
 * lengths, points, offsets and anchors also carry a check that returns the error text, or nothing
 * when the value is within bounds. Collider types take their shared fields from one helper and
 * then add their own shape fields to the same chain. The pointer part is independent of this: it
 * reduces the colliders under a point to their owners and sorts those front to back.
 */
#include "engine/physics/PhysicsComponents.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/StrCat.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderFieldKinds.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {
namespace {

// Sizes, radii, points and offsets a file gives are refused at load beyond the coordinate limit,
// so the error names the file, the object and the field (the build would refuse them later too).
std::string BeyondLimit() {
  return StrCat("beyond the ", geometry2d::kMaxCoordinate, "-unit limit of the physics layer");
}
std::string WithinLimit(float value) { return geometry2d::WithinLimit(value) ? std::string() : BeyondLimit(); }
std::string WithinLimit(Vec2 value) { return geometry2d::WithinLimit(value) ? std::string() : BeyondLimit(); }

// A list of points from a file: no more than `maxPoints`, each within the coordinate limit.
std::function<std::string(const std::vector<Vec2>&)> PointsWithin(std::size_t maxPoints) {
  // The limit is captured by value because the returned function outlives this call. The count is
  // tested first, so an oversized list is refused without walking its points.
  return [maxPoints](const std::vector<Vec2>& points) {
    if (points.size() > maxPoints) return StrCat(points.size(), " points, more than the ", maxPoints, " it takes");
    for (Vec2 p : points)
      if (!geometry2d::WithinLimit(p)) return BeyondLimit();
    return std::string();
  };
}

// Hands the registration back so that the caller can go on chaining the fields of its own shape.
// The setters belong to Collider2D, so T has to derive from it.
template <typename T>
ComponentRegistration<T> WithColliderFields(ComponentRegistration<T> registration) {
  return registration.Property("isTrigger", &Collider2D::SetIsTrigger)
      .Property("offset", &Collider2D::SetOffset, [](Vec2 v) { return WithinLimit(v); })
      .Property("friction", &Collider2D::SetFriction)
      .Property("bounciness", &Collider2D::SetBounciness);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // A file can name a body type only by one of these strings, so a new BodyType value needs an
  // entry here too.
  registry.RegisterEnum<BodyType>(
      "BodyType", {{"Static", BodyType::Static}, {"Kinematic", BodyType::Kinematic}, {"Dynamic", BodyType::Dynamic}});
  // Mass and gravity scale carry no check of their own here, unlike the lengths below; judging
  // them is left to the setters.
  registry.Register<Rigidbody2D>("Rigidbody2D")
      .MaxPerFile(kMaxBodiesPerFile)
      .Property("bodyType", &Rigidbody2D::SetType)
      .Property("mass", &Rigidbody2D::SetMass)
      .Property("gravityScale", &Rigidbody2D::SetGravityScale);
  WithColliderFields(registry.Register<BoxCollider2D>("BoxCollider2D"))
      .Property("size", &BoxCollider2D::SetSize, [](Vec2 v) { return WithinLimit(v); });
  WithColliderFields(registry.Register<CircleCollider2D>("CircleCollider2D"))
      .Property("radius", &CircleCollider2D::SetRadius, [](float v) { return WithinLimit(v); });
  WithColliderFields(registry.Register<PolygonCollider2D>("PolygonCollider2D"))
      .Property("points", &PolygonCollider2D::SetPoints, PointsWithin(PolygonCollider2D::kMaxPoints));
  WithColliderFields(registry.Register<EdgeCollider2D>("EdgeCollider2D"))
      .Property("points", &EdgeCollider2D::SetPoints, PointsWithin(EdgeCollider2D::kMaxPoints))
      .Property("edgeRadius", &EdgeCollider2D::SetEdgeRadius, [](float v) { return WithinLimit(v); });
  registry.Register<HingeJoint2D>("HingeJoint2D")
      .MaxPerFile(kMaxJointsPerFile)
      .Field("connectedBody",
             [](HingeJoint2D& joint, FieldReader& r) {
               // Read into a local handle first: a failed read returns before the joint is
               // touched.
               Handle<Rigidbody2D> body;
               if (!r.Read(body)) return false;
               joint.SetConnectedBody(body.Get());
               return true;
             })
      .Property("anchor", &HingeJoint2D::SetAnchor, [](Vec2 v) { return WithinLimit(v); })
      .Property("connectedAnchor", &HingeJoint2D::SetConnectedAnchor, [](Vec2 v) { return WithinLimit(v); })
      .Property("autoConfigureConnectedAnchor", &HingeJoint2D::SetAutoConfigureConnectedAnchor)
      .Property("useMotor", &HingeJoint2D::SetUseMotor)
      .Field("motor", [](HingeJoint2D& joint, FieldReader& r) {
        // The file's values go into a copy of the current motor, so a failed read leaves the
        // joint's motor as it was, and the setter sees both values together.
        JointMotor2D motor = joint.Motor();
        if (!ReadRecord(r, r.Json(), {Key("motorSpeed", motor.motorSpeed), Key("maxMotorTorque", motor.maxMotorTorque)}))
          return false;
        joint.SetMotor(motor);
        return true;
      });
}

// The sort keys are gathered once per object before sorting, so the comparison never has to go
// back to components.
std::vector<GameObject*> PhysicsTargetFinder::FindTargets(Vec2 worldPoint) {
  struct Found {
    GameObject* object;
    float z;
    int sortingOrder;
    std::size_t index;
  };
  std::vector<Found> found;
  for (Collider2D* collider : PhysicsWorld::Of(engine_).OverlapPointAll(worldPoint)) {
    GameObject* object = &collider->Owner();
    // An object with several colliders under the point keeps the place of the first one found. The
    // search is linear in the objects found so far.
    if (std::any_of(found.begin(), found.end(), [object](const Found& f) { return f.object == object; })) continue;
    const Renderer2D* renderer = object->GetComponent<Renderer2D>();
    // An object without a renderer sorts as order 0. The index is the list's size before the push,
    // so it counts 0, 1, 2 in query order.
    found.push_back({object, object->GetTransform().Position().z, renderer != nullptr ? renderer->SortingOrder() : 0,
                     found.size()});
  }
  // Objects with (z, order) of (0, 2), (0, 5) and (-1, 0) come out as the third, the second, the
  // first. The index settles full ties, which std::sort alone would leave in an unspecified order.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.z != b.z) return a.z < b.z;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.index < b.index;
  });
  std::vector<GameObject*> out;
  out.reserve(found.size());
  for (const Found& f : found) out.push_back(f.object);
  return out;
}

}  // namespace engine
