/*
 * Lets the player draw one line with the pointer and turns it into a physical body. BeginStroke
 * clears the dots and holds the body still, Update samples the pointer while the drag lasts, and
 * EndStroke either drops a short stroke or hands the dots to the collider and makes the body
 * dynamic. Two flags carry the state: _isDragging is set during a stroke, and _isDrowEnded, once
 * set, refuses further strokes. The line object has to be known, from its field or through
 * SetDepencies, before Configure moves it under its new parent.
 */
#include "game/level/LineCreator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

namespace {

// Depth first in child order, inactive objects included.
engine::GameObject* FindTagged(engine::GameObject& root, const engine::GameObject* skip, const char* tag) {
  // The root itself is not tested. The skipped object cannot be the result, but its children are
  // still searched.
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    engine::GameObject* child = root.Child(i);
    if (child != skip && child->CompareTag(tag)) return child;
    if (engine::GameObject* found = FindTagged(*child, skip, tag)) return found;
  }
  return nullptr;
}

// A scale near zero has no usable inverse and gives 1, which avoids an infinite scale. A scale of
// 2 gives 0.5, and a negative one keeps its sign.
float InverseScale(float s) { return std::abs(s) > 1e-6f ? 1.0f / s : 1.0f; }

}  // namespace

LineCreator::LineCreator() = default;

// The centre is the plain mean of the dots, not weighted by segment length, so closely spaced dots
// pull it towards them. Dots (0,0), (1,0) and (2,3) give the centre (1,1). No dots give a default
// Weight, which also avoids a division by zero.
LineCreator::Weight LineCreator::ComputeWeight(const std::vector<engine::Vec2>& dots) {
  Weight weight;
  if (dots.empty()) return weight;
  float sumX = 0.0f;
  float sumY = 0.0f;
  for (const engine::Vec2& dot : dots) {
    sumX += dot.x;
    sumY += dot.y;
  }
  const float count = static_cast<float>(dots.size());
  weight.centerOfMass = {sumX / count, sumY / count};
  weight.torque = kTorquePerMeanX * weight.centerOfMass.x;
  return weight;
}

// One unit of mass per dot, up to the cap and never below 1. With a cap of 25, 40 dots weigh 25
// and 10 dots weigh 10; a cap of 0 still gives 1.
float LineCreator::ComputeMass(std::size_t pointCount, float weightCap) {
  return std::max(1.0f, std::min(static_cast<float>(pointCount), weightCap));
}

bool LineCreator::IsBlockedTag(std::string_view tag) {
  return std::any_of(blockedTags.begin(), blockedTags.end(), [tag](const char* blocked) { return tag == blocked; });
}

void LineCreator::Configure(engine::Camera* cam, engine::GameObject* cour, engine::GameObject* parent) {
  // The camera and the cursor are stored before the line is checked, so they are set even when the
  // line is missing.
  _camera = cam;
  _drawCour = cour;
  engine::GameObject* line = _lineObj.Get();
  if (line == nullptr) {
    engine::Log::Error(engine::StrCat("LineCreator on ", Owner().Path(), ": _lineObj is not set"));
    return;
  }
  line->SetParent(parent, true);
  // The line's points are world offsets, so the line object keeps a world scale of 1 whatever the
  // scale of its new parent (colliders apply the world scale to their shapes).
  const engine::Vec3 parentScale =
      parent != nullptr ? parent->GetTransform().LossyScale() : engine::Vec3{1.0f, 1.0f, 1.0f};
  line->GetTransform().SetLocalScale(
      {InverseScale(parentScale.x), InverseScale(parentScale.y), InverseScale(parentScale.z)});
}

void LineCreator::OnBeginDrag(const engine::PointerEvent& /*event*/) { BeginStroke(); }

// Dragging moves only the cursor; the dots are taken in Update, once a frame, however many drag
// events arrive.
void LineCreator::OnDrag(const engine::PointerEvent& /*event*/) {
  if (_isDrowEnded) return;
  if (engine::GameObject* cursor = _drawCour.Get()) {
    const engine::Vec2 p = PointerWorldPosition();
    cursor->GetTransform().SetPosition(engine::Vec3{p.x, p.y, 0.0f});
  }
}

void LineCreator::OnEndDrag(const engine::PointerEvent& /*event*/) { EndStroke(); }

void LineCreator::Update() {
  if (_isDragging && !_isDrowEnded) Sample();
}

void LineCreator::BeginStroke() {
  if (_isDrowEnded) return;
  // The body is put back at its parent's origin without rotation and held static, so the dots,
  // stored as offsets from the collider, stay where the pointer drew them.
  if (engine::Rigidbody2D* body = _lineRb.Get()) {
    body->SetType(engine::BodyType::Static);
    body->GetTransform().SetLocalPosition({});
    body->GetTransform().SetRotation(0.0f);
  }
  _dots.clear();
  if (engine::GameObject* cursor = _drawCour.Get()) cursor->SetActive(true);
  _isDragging = true;
}

void LineCreator::Sample() {
  const engine::Vec2 p = PointerWorldPosition();
  // The colliders under the point: a ray of no direction.
  const std::vector<engine::Collider2D*> hits = engine::PhysicsWorld::Of(GetEngine()).OverlapPointAll(p);
  // Blocked tags get a pass of their own before any dot is added. A blocked collider thus ends the
  // stroke wherever it stands among the hits, and the point over it does not join the line.
  for (const engine::Collider2D* hit : hits) {
    if (IsBlockedTag(hit->Owner().Tag())) {
      EndStroke();
      return;
    }
  }
  const engine::Vec2 origin = ColliderOrigin();
  for (const engine::Collider2D* hit : hits) {
    if (!hit->Owner().CompareTag(TagsGlobal::TagPlane)) continue;
    // Every collider under the point is hit at the point itself.
    const engine::Vec2 q = p;
    // The last dot is kept in world space while the stored dots are offsets from the collider.
    // With a range of 0.2 and the last dot at x 1.0, a pointer at 1.15 adds nothing and one at
    // 1.25 adds a dot. The test also keeps a second plane under the same point from adding that
    // point again.
    if (engine::Distance(q, _lastDot) > _dotRange) {
      _lastDot = q;
      _dots.push_back(q - origin);
    }
  }
  if (_dots.size() >= 3) UpdateDrowLine();
}

// Called on release and by Sample over a blocked collider, so it can run twice for one drag. With
// three dots or more the ended flag is set before the line event is raised, which makes a second
// call return at once. A shorter stroke leaves the flag clear, so the player can draw again.
void LineCreator::EndStroke() {
  if (_isDrowEnded) return;
  if (_dots.size() >= 3) {
    _isDragging = false;
    _isDrowEnded = true;
    if (engine::GameObject* cursor = _drawCour.Get()) cursor->SetActive(false);
    SetPhysicalByLine();
  } else {
    if (engine::GameObject* cursor = _drawCour.Get()) cursor->SetActive(false);
    _isDragging = false;
  }
}

void LineCreator::UpdateDrowLine() {
  engine::LineRenderer* renderer = _lineRenderer.Get();
  if (renderer == nullptr) return;
  // The count is set first so that each index written below exists.
  renderer->SetPositionCount(static_cast<int>(_dots.size()));
  for (std::size_t i = 0; i < _dots.size(); ++i)
    renderer->SetPosition(static_cast<int>(i), engine::Vec3{_dots[i].x, _dots[i].y, 0.0f});
}

// The collider gets its points before the body becomes dynamic, so the line never falls without a
// shape. Mass comes after the centre and follows ComputeMass.
void LineCreator::SetPhysicalByLine() {
  engine::EdgeCollider2D* edge = _edgeCollider.Get();
  engine::Rigidbody2D* body = _lineRb.Get();
  if (edge == nullptr || body == nullptr) {
    engine::Log::Error(engine::StrCat("LineCreator on ", Owner().Path(),
                                      ": the line has no edge collider or body; the stroke stays a drawing"));
  } else {
    edge->SetPoints(_dots);
    edge->SetEdgeRadius(kEdgeRadius);
    SetWeight();
    body->SetType(engine::BodyType::Dynamic);
    // Continuous collision with moving bodies as well: a line thrown by a blast moves 2 m a step,
    // more than a character is wide.
    body->SetBullet(true);
    // Box2D keeps mass data only on dynamic bodies: the centre goes in again now that it is one,
    // and the inertia follows from the segments.
    body->SetCenterOfMass(ComputeWeight(_dots).centerOfMass);
    body->SetMass(ComputeMass(_dots.size(), _weightCap));
  }
  // Raised last, so listeners find the body already dynamic. It is also raised when the collider
  // or the body is missing, so a listener can't take it as proof of a physical line.
  if (OnLineCtreated.HasListeners()) OnLineCtreated.Raise();
}

void LineCreator::SetWeight() {
  engine::Rigidbody2D* body = _lineRb.Get();
  const Weight weight = ComputeWeight(_dots);
  body->SetCenterOfMass(weight.centerOfMass);
  // The body is still static here, so these do nothing; the order is kept.
  body->AddForce(weight.centerOfMass);
  body->AddTorque(weight.torque);
}

// The level camera set by Configure takes precedence over the input's own world mapping. Without
// pointer input the result is the world origin.
engine::Vec2 LineCreator::PointerWorldPosition() const {
  const engine::PointerInput* input = GetEngine().FindSubsystem<engine::PointerInput>();
  if (input == nullptr) return {};
  if (const engine::Camera* camera = _camera.Get()) return camera->ScreenToWorldPoint(input->Position()).XY();
  return input->WorldPosition().XY();
}

// Without an edge collider the origin is zero, and the dots are then plain world positions.
engine::Vec2 LineCreator::ColliderOrigin() const {
  if (const engine::EdgeCollider2D* edge = _edgeCollider.Get()) return edge->GetTransform().Position().XY();
  return {};
}

void LineCreator::OnDestroy() {
  // Configure moved the line out of the level's tree, so it does not go with the level.
  if (engine::GameObject* line = _lineObj.Get()) GetEngine().Destroy(line);
}

void LineCreator::SetDepencies() {
  // The search starts at the parent, so it covers this object's siblings and everything below
  // them. When it fails, the line fields keep the values they had.
  engine::GameObject* parent = Owner().Parent();
  if (parent == nullptr) {
    engine::Log::Error(engine::StrCat("LineCreator on ", Owner().Path(), ": no parent to find the line under"));
    return;
  }
  engine::GameObject* line = FindTagged(*parent, &Owner(), TagsGlobal::TagLine);
  if (line == nullptr) {
    engine::Log::Error(
        engine::StrCat("LineCreator on ", Owner().Path(), ": no object tagged \"Line\" under ", parent->Path()));
    return;
  }
  _lineObj = line;
  // A component the line object lacks leaves its handle empty; the drawing and physics steps test
  // for that before use.
  _lineRenderer = line->GetComponent<engine::LineRenderer>();
  _lineRb = line->GetComponent<engine::Rigidbody2D>();
  _edgeCollider = line->GetComponent<engine::EdgeCollider2D>();
}

void LineCreator::Describe(engine::ComponentRegistry& registry) {
  // The camera and the cursor are not registered as fields, since they belong to the host's scene
  // and arrive through Configure.
  registry.Register<LineCreator>("LineCreator")
      .Field("_dotRange", &LineCreator::_dotRange)
      .Field("_lineRenderer", &LineCreator::_lineRenderer)
      .Field("_lineObj", &LineCreator::_lineObj)
      .Field("_lineRb", &LineCreator::_lineRb)
      .Field("_edgeCollider", &LineCreator::_edgeCollider)
      .Field("_weightCap", &LineCreator::_weightCap)
      .Field("_dots", &LineCreator::_dots)
      .Field("_isDragging", &LineCreator::_isDragging)
      .Field("_isDrowEnded", &LineCreator::_isDrowEnded);
}

}  // namespace game
