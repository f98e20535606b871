#pragma once
// Turns the player's stroke into the level's one solid line. Its object is the drawing area and
// gets the pointer's drags. While a drag lasts it samples the pointer once per frame on the
// surface tagged "Plane" (a point query: every collider under the pointer), ends the stroke on a
// blocking tag under the pointer, nearer to it than the line's radius, or on the way from the
// previous sample (a ray cast of that segment, so a fast swipe cannot jump over a character), and
// shows the stroke from its third point on. A stroke that ends with 3 points or
// more becomes an edge collider on a dynamic body, weighted by its point count, and OnLineCtreated
// is raised; a shorter one is dropped. After that every drag is ignored.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/level/TagsGlobal.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class LineCreator : public engine::Component, public engine::PointerDragHandler {
 public:
  static constexpr float kEdgeRadius = 0.1f;
  static constexpr float kTorquePerMeanX = -100.0f;

  // The weighting step's values, worked out from the points.
  struct Weight {
    engine::Vec2 centerOfMass;  // the mean of the points, also the force
    float torque = 0.0f;        // -100 x mean x
  };
  static Weight ComputeWeight(const std::vector<engine::Vec2>& dots);
  // The line's mass: the point count capped at weightCap, and never below 1 (a cap below 1 is an
  // authoring fault the level checker reports).
  static float ComputeMass(std::size_t pointCount, float weightCap);

  LineCreator();

  // Authored.
  float _dotRange = 0.1f;  // world units; a sample must lie strictly farther than this
  engine::Handle<engine::LineRenderer> _lineRenderer;
  engine::Handle<engine::GameObject> _lineObj;  // tagged "Line": renderer, body, edge collider
  engine::Handle<engine::Rigidbody2D> _lineRb;
  engine::Handle<engine::EdgeCollider2D> _edgeCollider;
  float _weightCap = 0.0f;  // the mass's upper bound

  // Set by Configure.
  engine::Handle<engine::GameObject> _drawCour;  // the cursor under the finger
  engine::Handle<engine::Camera> _camera;

  // Run time; a template leaves them empty and false.
  engine::Vec2 _lastDot{};          // the last accepted sample, in world units; never reset
  std::vector<engine::Vec2> _dots;  // offsets from the edge collider object's world position
  bool _isDragging = false;
  bool _isDrowEnded = false;
  float _trashHold = 0.2f;  // unused
  engine::Vec2 CurrentPose{};

  // Raised once, when the line has become solid.
  engine::Event<> OnLineCtreated;

  // The tags that end a stroke when the pointer reaches them.
  static constexpr std::array<const char*, 6> blockedTags = {TagsGlobal::TagCharacter, TagsGlobal::TagGround,
                                                             TagsGlobal::TagBall,      TagsGlobal::TagInactive,
                                                             TagsGlobal::TagBomb,      TagsGlobal::TagObject};
  static bool IsBlockedTag(std::string_view tag);

  // Level start: keeps the camera and the cursor and moves the line object under `parent`
  // (keeping its world pose), out of the level's tree.
  void Configure(engine::Camera* cam, engine::GameObject* cour, engine::GameObject* parent);
  // Copies the points into the line renderer.
  void UpdateDrowLine();
  // Authoring: the first object tagged "Line" under the parent (inactive ones too, not this
  // object) and its renderer, body and edge collider.
  void SetDepencies();

  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

  void Update() override;
  void OnDestroy() override;

  // Template fields: _dotRange, _lineRenderer, _lineObj, _lineRb, _edgeCollider, _weightCap,
  // _dots, _isDragging, _isDrowEnded.
  static void Describe(engine::ComponentRegistry& registry);

 private:
  void BeginStroke();
  void EndStroke();
  void Sample();
  void SetPhysicalByLine();
  void SetWeight();
  // Whether a blocking collider lies on the segment from the previous sample to `p`.
  bool CrossesBlocker(engine::Vec2 p) const;
  engine::Vec2 PointerWorldPosition() const;
  engine::Vec2 ColliderOrigin() const;

  // Where the pointer was at the previous sample of this stroke; none before the first.
  std::optional<engine::Vec2> previousSample_;
};

}  // namespace game
