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

template <typename T, typename C, typename V>
std::function<bool(T&, FieldReader&)> Setter(void (C::*set)(V)) {
  return [set](T& c, FieldReader& r) {
    std::decay_t<V> value{};
    if (!r.Read(value)) return false;
    (c.*set)(std::move(value));
    return true;
  };
}

// Sizes, radii, points and offsets a file gives are refused at load beyond the coordinate limit,
// so the error names the file, the object and the field (the build would refuse them later too).
bool WithinLimit(float value) { return geometry2d::WithinLimit(value); }
bool WithinLimit(Vec2 value) { return geometry2d::WithinLimit(value); }
bool WithinLimit(const std::vector<Vec2>& points) {
  return std::all_of(points.begin(), points.end(), [](Vec2 p) { return geometry2d::WithinLimit(p); });
}

template <typename T, typename C, typename V>
std::function<bool(T&, FieldReader&)> LimitedSetter(void (C::*set)(V)) {
  return [set](T& c, FieldReader& r) {
    std::decay_t<V> value{};
    if (!r.Read(value)) return false;
    if (!WithinLimit(value))
      return r.Fail(StrCat("beyond the ", geometry2d::kMaxCoordinate, "-unit limit of the physics layer"));
    (c.*set)(std::move(value));
    return true;
  };
}

// A list of points from a file: no more than `maxPoints`, each within the coordinate limit.
template <typename T>
std::function<bool(T&, FieldReader&)> PointsSetter(void (T::*set)(std::vector<Vec2>), std::size_t maxPoints) {
  return [set, maxPoints](T& c, FieldReader& r) {
    std::vector<Vec2> points;
    if (!r.Read(points)) return false;
    if (points.size() > maxPoints) return r.Fail(StrCat(points.size(), " points, more than the ", maxPoints, " it takes"));
    if (!WithinLimit(points))
      return r.Fail(StrCat("beyond the ", geometry2d::kMaxCoordinate, "-unit limit of the physics layer"));
    (c.*set)(std::move(points));
    return true;
  };
}

template <typename T>
ComponentRegistration<T> WithColliderFields(ComponentRegistration<T> registration) {
  return registration.Field("isTrigger", Setter<T>(&Collider2D::SetIsTrigger))
      .Field("offset", LimitedSetter<T>(&Collider2D::SetOffset))
      .Field("friction", Setter<T>(&Collider2D::SetFriction))
      .Field("bounciness", Setter<T>(&Collider2D::SetBounciness));
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.RegisterEnum<BodyType>(
      "BodyType", {{"Static", BodyType::Static}, {"Kinematic", BodyType::Kinematic}, {"Dynamic", BodyType::Dynamic}});
  registry.Register<Rigidbody2D>("Rigidbody2D")
      .MaxPerFile(kMaxBodiesPerFile)
      .Field("bodyType", Setter<Rigidbody2D>(&Rigidbody2D::SetType))
      .Field("mass", Setter<Rigidbody2D>(&Rigidbody2D::SetMass))
      .Field("gravityScale", Setter<Rigidbody2D>(&Rigidbody2D::SetGravityScale));
  WithColliderFields(registry.Register<BoxCollider2D>("BoxCollider2D"))
      .Field("size", LimitedSetter<BoxCollider2D>(&BoxCollider2D::SetSize));
  WithColliderFields(registry.Register<CircleCollider2D>("CircleCollider2D"))
      .Field("radius", LimitedSetter<CircleCollider2D>(&CircleCollider2D::SetRadius));
  WithColliderFields(registry.Register<PolygonCollider2D>("PolygonCollider2D"))
      .Field("points", PointsSetter<PolygonCollider2D>(&PolygonCollider2D::SetPoints, PolygonCollider2D::kMaxPoints));
  WithColliderFields(registry.Register<EdgeCollider2D>("EdgeCollider2D"))
      .Field("points", PointsSetter<EdgeCollider2D>(&EdgeCollider2D::SetPoints, EdgeCollider2D::kMaxPoints))
      .Field("edgeRadius", LimitedSetter<EdgeCollider2D>(&EdgeCollider2D::SetEdgeRadius));
  registry.Register<HingeJoint2D>("HingeJoint2D")
      .MaxPerFile(kMaxJointsPerFile)
      .Field("connectedBody",
             [](HingeJoint2D& joint, FieldReader& r) {
               Handle<Rigidbody2D> body;
               if (!r.Read(body)) return false;
               joint.SetConnectedBody(body.Get());
               return true;
             })
      .Field("anchor", LimitedSetter<HingeJoint2D>(&HingeJoint2D::SetAnchor))
      .Field("connectedAnchor", LimitedSetter<HingeJoint2D>(&HingeJoint2D::SetConnectedAnchor))
      .Field("autoConfigureConnectedAnchor", Setter<HingeJoint2D>(&HingeJoint2D::SetAutoConfigureConnectedAnchor))
      .Field("useMotor", Setter<HingeJoint2D>(&HingeJoint2D::SetUseMotor))
      .Field("motor", [](HingeJoint2D& joint, FieldReader& r) {
        JointMotor2D motor = joint.Motor();
        if (!ReadRecord(r, r.Json(), {Key("motorSpeed", motor.motorSpeed), Key("maxMotorTorque", motor.maxMotorTorque)}))
          return false;
        joint.SetMotor(motor);
        return true;
      });
}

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
    if (std::any_of(found.begin(), found.end(), [object](const Found& f) { return f.object == object; })) continue;
    const Renderer2D* renderer = object->GetComponent<Renderer2D>();
    found.push_back({object, object->GetTransform().Position().z, renderer != nullptr ? renderer->SortingOrder() : 0,
                     found.size()});
  }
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
