// The render components as templates describe them.
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "tests/support/ComponentFileTest.h"

using namespace engine;

namespace {

// The constructor fills the registry before the test body runs, so Load can turn the type names in
// the text into render components. gtest builds a new fixture for each test, so the registration
// is repeated for each.
class RenderComponentsTest : public testsupport::ComponentFileTest {
 protected:
  RenderComponentsTest() { RegisterRenderComponents(registry_); }
};

TEST_F(RenderComponentsTest, ReadsEveryRenderComponent) {
  // The text is a bare list of component objects with no brackets around it. All five end up on
  // one object, which is why each is fetched from the same pointer below.
  auto loaded = Load(R"(
    {"type": "Camera", "fields": {"orthographicSize": 6, "backgroundColor": [0.1, 0.2, 0.3]}},
    {"type": "SpriteRenderer", "fields": {"sprite": {"texture": "art/crate.svg", "size": [2, 1], "pivot": [0, 0]},
      "color": [1, 0, 0, 0.5], "flipX": true, "sortingOrder": 3}},
    {"type": "LineRenderer", "fields": {"positions": [[0, 0], [1, 2, 3]], "useWorldSpace": false, "width": 0.2,
      "material": {"texture": "art/ink.svg", "tint": [0, 1, 0]}}},
    {"type": "SpriteShapeRenderer", "fields": {"outline": [[0, 0], [1, 0], [1, 1]],
      "profile": {"fillColor": [0, 0, 1], "fillTileSize": 2, "edgeWidth": 0}}},
    {"type": "ParticleSystem", "fields": {"template": {"duration": 0.5, "looping": true, "bursts": [{"time": 0, "count": 4}],
      "lifetime": [0.2, 0.4], "simulationSpace": "World", "texture": "art/spark.svg"}}}
  )");
  // Stops the test here on failure, because the next line takes the value out of the result.
  ASSERT_TRUE(loaded) << loaded.Error().Message();
  GameObject* thing = loaded.Value();
  EXPECT_FLOAT_EQ(thing->GetComponent<Camera>()->OrthographicSize(), 6.0f);
  auto* sprite = thing->GetComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->GetSprite(), (Sprite{"art/crate.svg", {2, 1}, {0, 0}}));
  EXPECT_EQ(sprite->GetColor(), (Color{1, 0, 0, 0.5f}));
  EXPECT_TRUE(sprite->FlipX());
  EXPECT_EQ(sprite->SortingOrder(), 3);
  auto* line = thing->GetComponent<LineRenderer>();
  // A point may be given with two numbers: [0, 0] reads as {0, 0, 0}, while [1, 2, 3] keeps its z.
  EXPECT_EQ(line->Positions(), (std::vector<Vec3>{{0, 0, 0}, {1, 2, 3}}));
  EXPECT_FALSE(line->UseWorldSpace());
  // A colour of three numbers is opaque: the tint [0, 1, 0] gets alpha 1.
  EXPECT_EQ(line->Material(), (LineMaterial{"art/ink.svg", {0, 1, 0, 1}}));
  auto* shape = thing->GetComponent<SpriteShapeRenderer>();
  EXPECT_EQ(shape->Outline().size(), 3u);
  EXPECT_FLOAT_EQ(shape->Profile().fillTileSize, 2.0f);
  const ParticleTemplate& t = thing->GetComponent<ParticleSystem>()->Template();
  EXPECT_TRUE(t.looping);
  EXPECT_EQ(t.simulationSpace, SimulationSpace::World);
  // Must hold before the first burst is indexed; a plain EXPECT would go on and read past an empty
  // vector.
  ASSERT_EQ(t.bursts.size(), 1u);
  EXPECT_EQ(t.bursts[0].count, 4);
  // The lifetime pair is minimum then maximum, so [0.2, 0.4] puts 0.4 here.
  EXPECT_FLOAT_EQ(t.lifetimeMax, 0.4f);
}

TEST_F(RenderComponentsTest, RefusesBadValuesNamingTheField) {
  struct Case {
    const char* component;
    const char* message;
  };
  // Each row holds one bad value in an otherwise plain component. The message is a fragment looked
  // for anywhere in the error, so the text around it may change freely. The lifetime row fails
  // because its minimum 2 is above its maximum 1.
  const Case cases[] = {
      {R"({"type": "SpriteRenderer", "fields": {"sprite": {"texture": "a.svg", "sise": [1, 1]}}})",
       "unknown key \"sise\""},
      {R"({"type": "SpriteRenderer", "fields": {"sprite": {"size": [0, 1]}}})", "size must be positive"},
      {R"({"type": "LineRenderer", "fields": {"width": -1}})", "must not be negative"},
      {R"({"type": "ParticleSystem", "fields": {"template": {"lifetime": [2, 1]}}})", "min <= max"},
      {R"({"type": "ParticleSystem", "fields": {"template": {"simulationSpace": "Galaxy"}}})",
       "\"Local\" or \"World\""},
      {R"({"type": "Camera", "fields": {"orthographicSize": 0}})", "must be positive"},
  };
  for (const Case& c : cases) {
    auto loaded = Load(c.component);
    ASSERT_FALSE(loaded) << c.component;
    EXPECT_NE(loaded.Error().Message().find(c.message), std::string::npos) << loaded.Error().Message();
  }
}

}  // namespace
