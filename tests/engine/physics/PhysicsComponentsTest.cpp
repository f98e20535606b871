// Physics components from templates, and pointer routing over the physics point query.
#include "engine/physics/PhysicsComponents.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

class PhysicsComponentsTest : public testsupport::EngineTest {
 protected:
  // The body runs after registry_ and loader_ are built, so the loader is handed an empty registry
  // and must see the types added to it later. Members are built in declaration order, so registry_
  // has to stay above loader_.
  PhysicsComponentsTest() { RegisterPhysicsComponents(registry_); }

  ComponentRegistry registry_;
  TemplateLoader loader_{Eng(), registry_};
  testsupport::TempFolder folder_;
};

TEST_F(PhysicsComponentsTest, ReadsBodiesAndColliders) {
  const auto file = folder_.Path() / "props.json";
  // One template covers a body and the four collider shapes. Lists of two numbers stand for
  // vectors, and a list of such pairs gives the points of a polygon or an edge line.
  testsupport::WriteFile(file, R"({"format": 1, "root": {"name": "Props", "children": [
    {"name": "Box", "components": [
      {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "mass": 3, "gravityScale": 0.5}},
      {"type": "BoxCollider2D", "fields": {"size": [2, 1], "offset": [0, 0.5], "friction": 0.2, "bounciness": 0.1}}]},
    {"name": "Ball", "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.3, "isTrigger": true}}]},
    {"name": "Wedge", "components": [{"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [1, 0], [0, 1]]}}]},
    {"name": "Line", "components": [{"type": "EdgeCollider2D", "fields": {"points": [[0, 0], [1, 1]], "edgeRadius": 0.1}}]}
  ]}})");
  auto loaded = loader_.Instantiate(file.string());
  // An ASSERT, because Value() below has nothing to give after a failed load; the message then
  // says what was refused.
  ASSERT_TRUE(loaded) << loaded.Error().Message();
  GameObject* root = loaded.Value();
  auto* body = root->FindChild("Box")->GetComponent<Rigidbody2D>();
  EXPECT_EQ(body->Type(), BodyType::Dynamic);
  EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
  EXPECT_FLOAT_EQ(body->GravityScale(), 0.5f);
  auto* box = root->FindChild("Box")->GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->Size(), (Vec2{2, 1}));
  EXPECT_EQ(box->Offset(), (Vec2{0, 0.5f}));
  EXPECT_FLOAT_EQ(box->Friction(), 0.2f);
  EXPECT_TRUE(root->FindChild("Ball")->GetComponent<CircleCollider2D>()->IsTrigger());
  EXPECT_EQ(root->FindChild("Wedge")->GetComponent<PolygonCollider2D>()->Points().size(), 3u);
  EXPECT_FLOAT_EQ(root->FindChild("Line")->GetComponent<EdgeCollider2D>()->EdgeRadius(), 0.1f);
}

TEST_F(PhysicsComponentsTest, UnknownBodyTypeIsRefused) {
  const auto file = folder_.Path() / "bad.json";
  testsupport::WriteFile(
      file,
      R"({"format": 1, "root": {"name": "Bad", "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Floaty"}}]}})");
  auto loaded = loader_.Instantiate(file.string());
  ASSERT_FALSE(loaded);
  // "Floaty" is a well-formed JSON string and fails only as the name of a body type. The error has
  // to name component and field together, so that the bad value can be found in a large template.
  EXPECT_NE(loaded.Error().Message().find("Rigidbody2D.bodyType"), std::string::npos) << loaded.Error().Message();
}

TEST_F(PhysicsComponentsTest, FinderAnswersFrontmostFirstOncePerObject) {
  struct Spec {
    const char* name;
    float z;
    int sortingOrder;  // -1: no renderer
  };
  // Depth decides first and the smaller z is nearer: "Near" at -1 beats the sprite with order 5.
  // At equal z the higher sorting order wins, 5 before 1, and an object without a renderer comes
  // after those that have one.
  const Spec specs[] = {{"Back", 0.0f, 1}, {"Front sprite", 0.0f, 5}, {"Near", -1.0f, -1}, {"Plain", 0.0f, -1}};
  for (const Spec& s : specs) {
    GameObject* o = Eng().CreateObject(s.name);
    o->GetTransform().SetPosition(Vec3{0, 0, s.z});
    // A box of 2 by 2 reaches from -1 to 1 around its object, so the point (0.2, 0.2) lies in all
    // four boxes and (5, 5) in none. The extra circle on "Back" holds the point too, at a distance
    // of about 0.28 against a radius of 0.5.
    o->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    if (s.sortingOrder >= 0) o->AddComponent<SpriteRenderer>()->SetSortingOrder(s.sortingOrder);
  }
  // Two colliders on one object count once.
  Eng().FindObject("Back")->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  PhysicsTargetFinder finder(Eng());
  std::vector<std::string> names;
  for (GameObject* o : finder.FindTargets({0.2f, 0.2f})) names.push_back(o->Name());
  // The objects were created in another order, so answering in creation order would not pass. A
  // second "Back" would show that the finder lists colliders rather than objects.
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Front sprite", "Back", "Plain"}));
  EXPECT_TRUE(finder.FindTargets({5, 5}).empty());
}

}  // namespace
