// Sizes a file gives are bounded at load: objects per file, bodies and joints per file, particles
// per effect and pooled copies. A level of 5,000 bodies used to take minutes over its first frames,
// and a pool of 2,000,000,000 copies allocated until the process died.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StrCat.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "game/level/ParticleHandler.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

class FileLimitsTest : public testsupport::EngineTest {
 protected:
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
    const auto file = folder_.Path() / StrCat("file", ++files_, ".json");
    testsupport::WriteFile(file, text);
    return loader_.Instantiate(file.string());
  }

  ComponentRegistry registry_;
  TemplateLoader loader_{Eng(), registry_};
  testsupport::TempFolder folder_;
  int files_ = 0;
};

struct CountCase {
  const char* label;
  std::size_t copies;
  const char* child;
  const char* objectPath;  // empty: it loads
  const char* field;
  const char* reason;
};

TEST_F(FileLimitsTest, ObjectsBodiesAndJointsAreBoundedPerFile) {
  const char* body = R"({"name": "Crate", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})";
  const char* twoHinges =
      R"({"name": "Pin", "components": [{"type": "Rigidbody2D"}, {"type": "HingeJoint2D"}, {"type": "HingeJoint2D"}]})";
  const std::vector<CountCase> cases = {
      {"999 bodies and the root: 1,000 objects", 999, body, "", "", ""},
      {"1,000 bodies and the root", 1000, body, "Level/(child 999)", "", "more than 1000 objects"},
      {"5,000 bodies", 5000, body, "Level/(child 999)", "", "more than 1000 objects"},
      {"1,000 hinges", 500, twoHinges, "", "", ""},
      {"1,002 hinges", 501, twoHinges, "Level/Pin", "components[1]", "more than 1000 HingeJoint2D"},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.label);
    TemplateResult<GameObject*> loaded = LoadChildren(c.copies, c.child);
    if (*c.objectPath == '\0') {
      ASSERT_TRUE(loaded) << loaded.Error().Message();
      Eng().DestroyImmediate(loaded.Value());
      continue;
    }
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.Error().objectPath, c.objectPath);
    EXPECT_EQ(loaded.Error().field, c.field);
    EXPECT_NE(loaded.Error().reason.find(c.reason), std::string::npos) << loaded.Error().reason;
  }
  EXPECT_EQ(Eng().RootCount(), 0u);
}

struct SizeCase {
  const char* label;
  const char* component;
  const char* field;  // empty: it loads
  const char* reason;
};

TEST_F(FileLimitsTest, ParticleCountsAndPoolsAreBoundedByTheParticleCap) {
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

TEST_F(FileLimitsTest, AnEffectSetByCodeBeyondTheCapEmitsNoMoreThanTheCap) {
  GameObject* object = Eng().CreateObject("Sparks");
  auto* effect = object->AddComponent<ParticleSystem>();
  ParticleTemplate t;
  t.maxParticles = 2'000'000'000;
  t.emissionRate = 3e38f;
  t.lifetimeMin = t.lifetimeMax = 10.0f;
  t.bursts = {{0.0f, 2'000'000'000}, {0.0f, 2'000'000'000}};
  effect->SetTemplate(t);
  effect->Play();
  Driver().RunFrames(3);
  EXPECT_EQ(effect->ParticleCount(), static_cast<std::size_t>(ParticleTemplate::kParticleCap));
}

}  // namespace
