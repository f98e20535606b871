// Sizes a file gives are bounded at load: objects per file, bodies and joints per file, particles
// per effect and pooled copies. A level of 5,000 bodies used to take minutes over its first frames,
// and a pool of 2,000,000,000 copies allocated until the process died.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/StrCat.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "game/level/ParticleHandler.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Each test writes JSON into a temporary folder, instantiates it through the loader and looks at
// either the new root or the error's object path, field and reason.
class FileLimitsTest : public testsupport::EngineTest {
 protected:
  // The members, loader_ included, are built before this body runs, so the types go into the
  // registry that the loader was already given.
  FileLimitsTest() {
    RegisterPhysicsComponents(registry_);
    RegisterRenderComponents(registry_);
    game::ParticleHandler::Describe(registry_);
  }

  // A root "Level" whose children are `count` copies of `child`.
  TemplateResult<GameObject*> LoadChildren(std::size_t count, const std::string& child) {
    std::string children;
    for (std::size_t i = 0; i < count; ++i) children += (i == 0 ? "" : ",") + child;
    return Load(R"({"format": 1, "root": {"name": "Level", "children": [)" + children + "]}}");
  }
  TemplateResult<GameObject*> Load(const std::string& text) {
    // A new number per call gives each text its own path, so no load can be answered from an
    // earlier file.
    const auto file = folder_.Path() / StrCat("file", ++files_, ".json");
    testsupport::WriteFile(file, text);
    return loader_.Instantiate(file.string());
  }

  ComponentRegistry registry_;
  // Must stay below registry_: members are built in declaration order, and the loader is
  // constructed from it.
  TemplateLoader loader_{Eng(), registry_};
  testsupport::TempFolder folder_;
  int files_ = 0;
};

// Joins the copies with commas for use inside a JSON array; zero times gives an empty string.
std::string Repeat(const std::string& item, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i == 0 ? "" : ",") + item;
  return out;
}

// One file of equal children under a root, with the place and reason of the expected refusal. The
// child is a string because some cases assemble it at run time.
struct CountCase {
  const char* label;
  std::size_t copies;
  std::string child;
  const char* objectPath;  // empty: it loads
  const char* field;
  const char* reason;
};

TEST_F(FileLimitsTest, ObjectsBodiesAndJointsAreBoundedPerFile) {
  const char* body = R"({"name": "Crate", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})";
  const char* twoHinges =
      R"({"name": "Pin", "components": [{"type": "Rigidbody2D"}, {"type": "HingeJoint2D"}, {"type": "HingeJoint2D"}]})";
  // The expected place is that of the first item over a limit. The root counts as an object, so
  // child 999, counted from 0, is object 1,001. 500 pins hold 1,000 hinges, and the next pin's
  // first hinge is components[1], after its body. 833 objects of 12 hold 9,996 components, so the
  // 10,001st is components[4] of the next. 90 objects of 11 hold 990 effects, so the 1,001st is
  // components[10].
  const std::vector<CountCase> cases = {
      {"999 bodies and the root: 1,000 objects", 999, body, "", "", ""},
      {"1,000 bodies and the root", 1000, body, "Level/(child 999)", "", "more than 1000 objects"},
      {"5,000 bodies", 5000, body, "Level/(child 999)", "", "more than 1000 objects"},
      {"1,000 hinges", 500, twoHinges, "", "", ""},
      {"1,002 hinges", 501, twoHinges, "Level/Pin", "components[1]", "more than 1000 HingeJoint2D"},
      {"10,008 components", 834, R"({"name": "Busy", "components": [)" + Repeat(R"({"type": "BoxCollider2D"})", 12) + "]}",
       "Level/Busy", "components[4]", "more than 10000 components"},
      {"1,001 effects", 91, R"({"name": "Fireworks", "components": [)" + Repeat(R"({"type": "ParticleSystem"})", 11) + "]}",
       "Level/Fireworks", "components[10]", "more than 1000 ParticleSystem"},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.label);
    TemplateResult<GameObject*> loaded = LoadChildren(c.copies, c.child);
    if (*c.objectPath == '\0') {
      ASSERT_TRUE(loaded) << loaded.Error().Message();
      // Removed at once, without waiting for a frame, so that the next case starts from an empty
      // scene.
      Eng().DestroyImmediate(loaded.Value());
      continue;
    }
    // An ASSERT, because the lines below read Error(), which a successful load does not have.
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.Error().objectPath, c.objectPath);
    EXPECT_EQ(loaded.Error().field, c.field);
    EXPECT_NE(loaded.Error().reason.find(c.reason), std::string::npos) << loaded.Error().reason;
  }
  // The loaded cases were destroyed above, so a root still here would be one that a refused file
  // left behind.
  EXPECT_EQ(Eng().RootCount(), 0u);
}

// One component's JSON, put on a single root named Effects. An empty field means that the file
// loads.
struct SizeCase {
  const char* label;
  const char* component;
  const char* field;  // empty: it loads
  const char* reason;
};

TEST_F(FileLimitsTest, ParticleCountsAndPoolsAreBoundedByTheParticleCap) {
  // Pools are judged by their sum: 600 and 400 fill the cap exactly, while 600 and 401 are refused
  // though each fits alone. For [4, 2000000000] the message names poolSize[1], the entry that
  // takes the sum over. A burst is checked by itself, with its index in the field path.
  const std::vector<SizeCase> cases = {
      {"an effect at the cap", R"({"type": "ParticleSystem", "fields": {"template": {"maxParticles": 1000}}})", "", ""},
      {"an effect over the cap", R"({"type": "ParticleSystem", "fields": {"template": {"maxParticles": 1001}}})",
       "ParticleSystem.template", "maxParticles 1001 is over the cap of 1000"},
      {"a burst over the cap",
       R"({"type": "ParticleSystem", "fields": {"template": {"bursts": [{"time": 0, "count": 2000000000}]}}})",
       "ParticleSystem.template.bursts[0]", "a burst of 2000000000 is over the cap"},
      {"pools at the cap", R"({"type": "ParticleHandler", "fields": {"poolSize": [600, 400]}})", "", ""},
      {"a pool of two billion", R"({"type": "ParticleHandler", "fields": {"poolSize": [4, 2000000000]}})",
       "ParticleHandler.poolSize", "by poolSize[1], over the cap of 1000"},
      {"pools over the cap together", R"({"type": "ParticleHandler", "fields": {"poolSize": [600, 401]}})",
       "ParticleHandler.poolSize", "the pools hold 1001 copies"},
      {"a negative pool", R"({"type": "ParticleHandler", "fields": {"poolSize": [-1]}})", "ParticleHandler.poolSize",
       "poolSize[0] must not be negative"},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.label);
    TemplateResult<GameObject*> loaded =
        Load(std::string(R"({"format": 1, "root": {"name": "Effects", "components": [)") + c.component + "]}}");
    if (*c.field == '\0') {
      ASSERT_TRUE(loaded) << loaded.Error().Message();
      Eng().DestroyImmediate(loaded.Value());
      continue;
    }
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.Error().objectPath, "Effects");
    EXPECT_EQ(loaded.Error().field, c.field);
    EXPECT_NE(loaded.Error().reason.find(c.reason), std::string::npos) << loaded.Error().reason;
  }
}

// n points on a circle, as JSON ([[x, y], ...], or [[x, y, 0], ...] with a z).
std::string PointList(int n, bool withZ = false) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) {
    // Dividing by n, not n - 1, leaves the last point one step short of the full turn, so it does
    // not repeat the first.
    const double a = 6.283185307179586 * i / n;
    out += StrCat(i == 0 ? "" : ",", "[", 5.0 * std::cos(a), ",", 5.0 * std::sin(a), withZ ? ",0]" : "]");
  }
  return out + "]";
}

TEST_F(FileLimitsTest, OutlinesAndPolylinesAreBoundedInPoints) {
  // An outline's split grows with the cube of its points: a few thousand took minutes, and a
  // 4 MiB file holds far more.
  struct Case {
    const char* type;
    const char* field;
    int points;
    bool withZ;
    bool loads;
  };
  // The limits are met from both sides, 256 and 257 for outlines, 10,000 and 10,001 for edges; the
  // line renderer has just the refused side. Only its points carry a z.
  const std::vector<Case> cases = {
      {"PolygonCollider2D", "points", 256, false, true},   {"PolygonCollider2D", "points", 257, false, false},
      {"EdgeCollider2D", "points", 10000, false, true},    {"EdgeCollider2D", "points", 10001, false, false},
      {"SpriteShapeRenderer", "outline", 256, false, true}, {"SpriteShapeRenderer", "outline", 257, false, false},
      {"LineRenderer", "positions", 10001, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StrCat(c.type, " with ", c.points));
    TemplateResult<GameObject*> loaded = Load(StrCat(R"({"format": 1, "root": {"name": "Shape", "components": [)",
                                                     R"({"type": ")", c.type, R"(", "fields": {")", c.field,
                                                     R"(": )", PointList(c.points, c.withZ), "}}]}}"));
    if (c.loads) {
      ASSERT_TRUE(loaded) << loaded.Error().Message();
      // A frame is run so that the accepted shape also goes through the loop at its largest size,
      // not just through the loader.
      Driver().RunFrame();
      Eng().DestroyImmediate(loaded.Value());
      continue;
    }
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.Error().field, StrCat(c.type, ".", c.field));
    // The reason must give the file's own count, as in "257 points, more than the".
    EXPECT_NE(loaded.Error().reason.find(StrCat(c.points, " points, more than the")), std::string::npos)
        << loaded.Error().reason;
  }
  // Game code that hands a polygon too many points gets the build's error.
  auto* polygon = Eng().CreateObject("Ground")->AddComponent<PolygonCollider2D>();
  std::vector<Vec2> many;
  // 300 steps of 0.02 radians reach 5.98, just short of a full turn, so the outline does not
  // overlap itself and the number of points is what gets it refused.
  for (int i = 0; i < 300; ++i) many.push_back({std::cos(i * 0.02f) * 5.0f, std::sin(i * 0.02f) * 5.0f});
  polygon->SetPoints(many);
  // Too many points give no shape at all, not one cut down to the first 256.
  EXPECT_EQ(polygon->ShapeCount(), 0u);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "points: has 300 points, more than the 256")) << log_.Dump();
}

// SetTemplate does not pass through the file checks, so the cap has to hold while emitting. The
// two bursts add up to 4,000,000,000, more than a signed 32-bit integer holds, and the rate is
// close to the largest float. Sums and conversions must be limited before they overflow.
TEST_F(FileLimitsTest, AnEffectSetByCodeBeyondTheCapEmitsNoMoreThanTheCap) {
  GameObject* object = Eng().CreateObject("Sparks");
  auto* effect = object->AddComponent<ParticleSystem>();
  ParticleTemplate t;
  t.maxParticles = 2'000'000'000;
  t.emissionRate = 3e38f;
  // Ten seconds outlast the three frames, so no particle dies and the count must equal the cap
  // exactly.
  t.lifetimeMin = t.lifetimeMax = 10.0f;
  t.bursts = {{0.0f, 2'000'000'000}, {0.0f, 2'000'000'000}};
  effect->SetTemplate(t);
  effect->Play();
  Driver().RunFrames(3);
  EXPECT_EQ(effect->ParticleCount(), static_cast<std::size_t>(ParticleTemplate::kParticleCap));
}

}  // namespace
