#include "engine/physics/PhysicsComponents.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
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

template <typename T>
ComponentRegistration<T> WithColliderFields(ComponentRegistration<T> registration) {
  return registration.Property("isTrigger", &Collider2D::SetIsTrigger)
      .Property("offset", &Collider2D::SetOffset)
      .Property("friction", &Collider2D::SetFriction)
      .Property("bounciness", &Collider2D::SetBounciness);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.RegisterEnum<BodyType>(
      "BodyType", {{"Static", BodyType::Static}, {"Kinematic", BodyType::Kinematic}, {"Dynamic", BodyType::Dynamic}});
  registry.Register<Rigidbody2D>("Rigidbody2D")
      .Property("bodyType", &Rigidbody2D::SetType)
      .Property("mass", &Rigidbody2D::SetMass)
      .Property("gravityScale", &Rigidbody2D::SetGravityScale);
  WithColliderFields(registry.Register<BoxCollider2D>("BoxCollider2D"))
      .Property("size", &BoxCollider2D::SetSize);
  WithColliderFields(registry.Register<CircleCollider2D>("CircleCollider2D"))
      .Property("radius", &CircleCollider2D::SetRadius);
  WithColliderFields(registry.Register<PolygonCollider2D>("PolygonCollider2D"))
      .Property("points", &PolygonCollider2D::SetPoints);
  WithColliderFields(registry.Register<EdgeCollider2D>("EdgeCollider2D"))
      .Property("points", &EdgeCollider2D::SetPoints)
      .Property("edgeRadius", &EdgeCollider2D::SetEdgeRadius);
  registry.Register<HingeJoint2D>("HingeJoint2D")
      .Field("connectedBody",
             [](HingeJoint2D& joint, FieldReader& r) {
               Handle<Rigidbody2D> body;
               if (!r.Read(body)) return false;
               joint.SetConnectedBody(body.Get());
               return true;
             })
      .Property("anchor", &HingeJoint2D::SetAnchor)
      .Property("connectedAnchor", &HingeJoint2D::SetConnectedAnchor)
      .Property("autoConfigureConnectedAnchor", &HingeJoint2D::SetAutoConfigureConnectedAnchor)
      .Property("useMotor", &HingeJoint2D::SetUseMotor)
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
