// Sizes, radii, points and positions beyond the physics layer's limit never reach Box2D, whose
// assertions stay on in Debian's build: a turned dynamic box 1e10 wide in a shipped level used to
// abort the process inside its time-of-impact code on the first frames (the fuzz cases
// tests/data/fuzz/level-file/level03-with-a-turned-box-*.json replay that).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Feeds oversized values to the physics components by three routes: the level file, setters called
// by game code, and transforms that scale or move a valid shape. Each test writes a JSON scene to
// a temporary folder, loads it through the template loader and, if the load succeeds, runs frames.
// Bad values in component fields are refused at load. The other routes are caught when a shape,
// pose or joint is about to be built, which logs an error and leaves it out while the world goes
// on stepping.
class CoordinateLimitTest : public testsupport::EngineTest {
 protected:
  // The loader finds component types through the registry, so they must be registered before the
  // first Instantiate.
  CoordinateLimitTest() { RegisterPhysicsComponents(registry_); }

  // A ground and one object "Thing" with the given pose keys and components, built from a file.
  GameObject* Build(const std::string& thingKeys, const std::string& components) {
    const auto file = folder_.Path() / ("scene" + std::to_string(++files_) + ".json");
    // The keys are pasted in front of "components", so they must be empty or end with a comma. The
    // ground's top is at y = -0.5.
    testsupport::WriteFile(file, R"({"format": 1, "root": {"name": "Level", "children": [
        {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 1]}}]},
        {"name": "Thing", )" + thingKeys + R"("components": [)" + components + R"(]}]}})");
    auto loaded = loader_.Instantiate(file.string());
    EXPECT_TRUE(loaded) << loaded.Error().Message();
    // A failed load is reported above and gives null, so callers assert on the result before using
    // it.
    return loaded ? loaded.Value() : nullptr;
  }

  ComponentRegistry registry_;
  // Declared after the registry because it is constructed with it, and members are built in the
  // order they are declared.
  TemplateLoader loader_{Eng(), registry_};
  testsupport::TempFolder folder_;
  int files_ = 0;
};

struct TooLargeField {
  const char* label;
  const char* component;  // on a dynamic body
  const char* field;      // what the error names
};

// The check belongs to the load itself: no object is made, and the error names the object's path,
// the field and the limit.
TEST_F(CoordinateLimitTest, AFileGivingASizeBeyondTheLimitIsRefusedAtLoad) {
  // Several of these are ordinary finite floats, even 1e20 and -3e38, so a test for NaN and
  // infinity would let them by. Their squares overflow, though: 1e20² is 1e40, above the float
  // maximum of about 3.4e38. The polygon's 10001 lies just past the limit.
  const std::vector<TooLargeField> cases = {
      {"a box 1e10 wide", R"({"type": "BoxCollider2D", "fields": {"size": [1e10, 1e10]}})", "BoxCollider2D.size"},
      {"a box 1e20 wide", R"({"type": "BoxCollider2D", "fields": {"size": [1e20, 1e20]}})", "BoxCollider2D.size"},
      {"an offset", R"({"type": "BoxCollider2D", "fields": {"offset": [0, 1e7]}})", "BoxCollider2D.offset"},
      {"a circle radius", R"({"type": "CircleCollider2D", "fields": {"radius": 20000}})", "CircleCollider2D.radius"},
      {"a polygon point", R"({"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [1, 0], [0, 10001]]}})",
       "PolygonCollider2D.points"},
      {"an edge point", R"({"type": "EdgeCollider2D", "fields": {"points": [[-3e38, 0], [1, 0]]}})",
       "EdgeCollider2D.points"},
      {"an edge radius", R"({"type": "EdgeCollider2D", "fields": {"edgeRadius": 1e9}})", "EdgeCollider2D.edgeRadius"},
      {"a hinge anchor", R"({"type": "HingeJoint2D", "fields": {"anchor": [1e5, 0]}})", "HingeJoint2D.anchor"},
      {"a connected anchor", R"({"type": "HingeJoint2D", "fields": {"connectedAnchor": [0, -1e5]}})",
       "HingeJoint2D.connectedAnchor"},
  };
  for (const TooLargeField& c : cases) {
    SCOPED_TRACE(c.label);
    // The counter is shared with Build, so each scene gets a file of its own.
    const auto file = folder_.Path() / ("thing" + std::to_string(++files_) + ".json");
    testsupport::WriteFile(file, std::string(R"({"format": 1, "root": {"name": "Level", "children": [
        {"name": "Thing", "components": [{"type": "Rigidbody2D"}, )") + c.component + "]}]}}");
    auto loaded = loader_.Instantiate(file.string());
    // Stops the test if the file loads after all, since there would be no error to read below.
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.Error().objectPath, "Level/Thing");
    EXPECT_EQ(loaded.Error().field, c.field);
    EXPECT_NE(loaded.Error().reason.find("beyond the 10000-unit limit"), std::string::npos) << loaded.Error().reason;
  }
}

struct TooLarge {
  const char* label;
  // Either empty or ending with a comma, as Build needs it.
  const char* keys;       // the object's pose in the file
  const char* collider;   // its collider, on a dynamic body
  // Runs after loading and before the first frame.
  std::function<void(GameObject&)> change;  // what game code does to it afterwards
  const char* component;  // the component the error names
  const char* says;       // a part of the reason
};

// Every file here loads, because its field values are within the limit. The shape grows too large
// afterwards, through a setter or through the object's scale, which the load does not hold to the
// limit. The circle shows how: a radius of 4 under a scale of (1, 3000) takes the larger factor
// and becomes 12000.
TEST_F(CoordinateLimitTest, ShapesBeyondTheLimitAreNotBuiltAndTheWorldStepsOn) {
  const auto none = [](GameObject&) {};
  const std::vector<TooLarge> cases = {
      {"a turned box given 1e10 by game code", R"("position": [0, 5], "rotation": 30, )",
       R"({"type": "BoxCollider2D", "fields": {"size": [1, 1]}})",
       [](GameObject& o) { o.GetComponent<BoxCollider2D>()->SetSize({1e10f, 1e10f}); }, "BoxCollider2D",
       "size (1e+10, 1e+10) is beyond the 10000-unit limit"},
      {"a turned box scaled to 1e10", R"("position": [0, 5], "rotation": 30, "scale": [1e10, 1e10], )",
       R"({"type": "BoxCollider2D", "fields": {"size": [1, 1]}})", none, "BoxCollider2D",
       "lies beyond the 10000-unit limit"},
      {"a box scaled past the limit", R"("scale": [1e5, 1e5], )",
       R"({"type": "BoxCollider2D", "fields": {"size": [1, 1]}})", none, "BoxCollider2D",
       "lies beyond the 10000-unit limit"},
      {"a circle given a large radius", "", R"({"type": "CircleCollider2D"})",
       [](GameObject& o) { o.GetComponent<CircleCollider2D>()->SetRadius(2e4f); }, "CircleCollider2D",
       "radius 20000 is beyond"},
      {"a circle scaled past the limit", R"("scale": [1, 3000], )",
       R"({"type": "CircleCollider2D", "fields": {"radius": 4}})", none, "CircleCollider2D",
       "a radius of 12000 is beyond"},
      {"a polygon given a far point", "", R"({"type": "PolygonCollider2D"})",
       [](GameObject& o) { o.GetComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {0, 10001}}); },
       "PolygonCollider2D", "point 2 (0, 10001) is beyond"},
      {"an edge given a far point", "", R"({"type": "EdgeCollider2D"})",
       [](GameObject& o) { o.GetComponent<EdgeCollider2D>()->SetPoints({{-3e38f, 0}, {1, 0}}); }, "EdgeCollider2D",
       "point 0 (-3e+38, 0) is beyond"},
  };
  for (const TooLarge& c : cases) {
    SCOPED_TRACE(c.label);
    // Without this, an error left by an earlier case could pass for this one's.
    log_.Clear();
    GameObject* level =
        Build(c.keys, std::string(R"({"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic"}}, )") + c.collider);
    ASSERT_NE(level, nullptr);
    GameObject* thing = level->FindChild("Thing");
    c.change(*thing);
    // Thirty steps show that a body left without a shape does not trouble the simulation.
    Driver().RunFrames(30);
    const std::string prefix = std::string(c.component) + " on Level/Thing: ";
    bool named = false;
    for (const LogEntry& entry : log_.Entries())
      named = named || (entry.level == LogLevel::Error && entry.message.rfind(prefix, 0) == 0 &&
                        entry.message.find(c.says) != std::string::npos);
    EXPECT_TRUE(named) << log_.Dump();
    Collider2D* collider = thing->GetComponent<Collider2D>();
    // The refused shape is left out altogether, not clamped to the limit, and the collider keeps
    // the reason for callers to read.
    EXPECT_EQ(collider->ShapeCount(), 0u);
    EXPECT_NE(collider->GeometryError().find(c.says), std::string::npos) << collider->GeometryError();
    // Removes the scene at once, so its body and ground are gone before the next case builds its
    // own.
    Eng().DestroyImmediate(level);
  }
}

// A body needs some valid pose to exist, so one that starts out of range is placed at the origin.
// A later move out of range is refused instead, and the body keeps the pose it has.
TEST_F(CoordinateLimitTest, ABodyPlacedBeyondTheLimitStartsAtTheOriginAndCannotBeMovedThere) {
  GameObject* level = Build(R"("position": [0, 20000], )",
                            R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [1, 1]}})");
  ASSERT_NE(level, nullptr);
  GameObject* thing = level->FindChild("Thing");
  Driver().RunFrame();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Rigidbody2D on Level/Thing: the object's pose (0, 20000, 0 degrees)"))
      << log_.Dump();
  Rigidbody2D* body = thing->GetComponent<Rigidbody2D>();
  // After one step from the origin the body has fallen by only a few millimetres, so any height
  // near 20000 would mean the pose got through.
  EXPECT_LT(body->Position().y, 1.0f);

  thing->GetTransform().SetPosition(Vec2{-5e12f, 0.0f});
  Driver().RunFrames(2);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "beyond the 10000-unit limit; the body stays where it was")) << log_.Dump();
  // The transform was sent to -5e12, but the body must still be near x = 0.
  EXPECT_LT(std::abs(body->Position().x), 1.0f);
}

TEST_F(CoordinateLimitTest, ShapesAtTheLimitSimulate) {
  // A turned dynamic box as wide as the limit allows, dropped on the ground, and a circle beside it.
  GameObject* level = Build(R"("position": [0, 3], "rotation": 45, )",
                            R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [7000, 0.5]}},
                               {"type": "CircleCollider2D", "fields": {"radius": 2999, "offset": [0, 7000]}})");
  ASSERT_NE(level, nullptr);
  // Two seconds of steps take these large shapes through Box2D's collision and time-of-impact
  // code.
  Driver().RunFrames(100);
  EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
  for (Collider2D* collider : level->FindChild("Thing")->GetComponents<Collider2D>())
    EXPECT_EQ(collider->ShapeCount(), 1u) << collider->TypeName();
}

// Both anchors pass at load with 9999. The scale of 3 set afterwards takes the first to 29997, so
// the limit has to be checked again on the scaled anchors when the joint is made.
TEST_F(CoordinateLimitTest, AHingeAnchoredBeyondTheLimitIsNotMade) {
  GameObject* level =
      Build("", R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
                   {"type": "HingeJoint2D", "fields": {"anchor": [0, 9999], "connectedAnchor": [0, -9999]}})");
  ASSERT_NE(level, nullptr);
  level->FindChild("Thing")->GetTransform().SetLocalScale(Vec3{1.0f, 3.0f, 1.0f});
  Driver().RunFrames(3);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "HingeJoint2D on Level/Thing: its anchors (0, 29997)")) << log_.Dump();
}

}  // namespace
