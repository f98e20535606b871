/*
 * Checks that loading a scene file replaces the current scene as a whole or not at all. The
 * fixture sets up one ordinary root and one kept across loads, and the tests compare root names
 * and the shared event list before and after a load. The order of events matters as much as the
 * result: the old scene goes first, and the new objects wake only when their references are set.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/templates/TemplateLoader.h"
#include "tests/engine/templates/TemplateTestSupport.h"

using namespace engine;
using templatetest::Events;
using templatetest::TestCharacter;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class SceneLoadTest : public templatetest::TemplateFixture {
 protected:
  SceneLoadTest() {
    Eng().CreateObject("Old")->AddComponent<TestCharacter>();
    GameObject* kept = Eng().CreateObject("Kept");
    Eng().KeepAcrossLoads(kept);
    // Drops what creating Old has recorded, so that the tests see just the events of the load.
    Events().clear();
  }

  std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Eng().RootCount(); ++i) names.push_back(Eng().Root(i)->Name());
    return names;
  }

  // Two roots that refer to each other; Music survives later loads.
  std::string mainScene_ = Write("main.json", R"({"format": 1, "objects": [
      {"name": "World", "components": [{"type": "TestCharacter", "fields": {"_friend": {"ref": "music"}}}]},
      {"name": "Music", "id": "music", "keepAcrossLoads": true, "components": [{"type": "TestCharacter"}]}]})");
};

TEST_F(SceneLoadTest, UnloadsTheCurrentSceneAndInstantiatesEveryRoot) {
  auto result = LoadScene(Eng(), registry_, mainScene_);
  ASSERT_TRUE(result.Ok()) << result.Error().Message();
  // Asserted before the results are indexed below.
  ASSERT_EQ(result.Value().size(), 2u);
  EXPECT_THAT(RootNames(), ElementsAre("Kept", "World", "Music"));
  EXPECT_EQ(result.Value()[0]->GetComponent<TestCharacter>()->Friend().Get(),
            result.Value()[1]->GetComponent<TestCharacter>());
  // The old scene is torn down before the new one wakes.
  EXPECT_THAT(Events(), ElementsAre("OnDestroy Old", "Awake World hp=3 friend=Music/3", "OnEnable World",
                                    "Awake Music hp=3 friend=none", "OnEnable Music"));

  // A root marked in the file is kept across the next load.
  const std::string empty = Write("empty.json", R"({"format": 1, "objects": []})");
  Events().clear();
  auto next = LoadScene(Eng(), registry_, empty);
  ASSERT_TRUE(next.Ok()) << next.Error().Message();
  EXPECT_TRUE(next.Value().empty());
  EXPECT_THAT(RootNames(), ElementsAre("Kept", "Music"));
  // Music survives through its keepAcrossLoads mark and Kept through the call in the fixture, so
  // World is the one root destroyed.
  EXPECT_THAT(Events(), ElementsAre("OnDestroy World"));
}

// In the first file World is valid and the error sits in the second root, so a loader that built
// roots one by one would leave World behind. The second file has a "root" where a scene has
// "objects". In both cases the old roots stay and no hook runs, which means the file is checked
// before anything is unloaded.
TEST_F(SceneLoadTest, BadSceneLeavesTheCurrentSceneRunning) {
  const std::string bad = Write("bad.json", R"({"format": 1, "objects": [
      {"name": "World", "components": [{"type": "TestCharacter"}]},
      {"name": "Music", "components": [{"type": "TestCharacter", "fields": {"_friend": {"ref": "nobody"}}}]}]})");
  const std::string notAScene = Write("template.json", R"({"format": 1, "root": {"name": "Level"}})");
  for (const auto& [path, field, reason] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {bad, "TestCharacter._friend", "dangling reference"}, {notAScene, "root", "this is a template file"}}) {
    SCOPED_TRACE(path);
    auto result = LoadScene(Eng(), registry_, path);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error().field, field);
    EXPECT_THAT(result.Error().reason, HasSubstr(reason));
    EXPECT_THAT(RootNames(), ElementsAre("Old", "Kept"));
    EXPECT_EQ(Eng().FindComponents<TestCharacter>(true).size(), 1u);
    EXPECT_THAT(Events(), ElementsAre());
  }
}

TEST_F(SceneLoadTest, LoaderCachesTheParsedScene) {
  TemplateLoader loader(Eng(), registry_);
  ASSERT_TRUE(loader.LoadScene(mainScene_).Ok());
  // With the file gone, the second load can succeed only from the parsed copy, which must
  // therefore survive being instantiated.
  std::filesystem::remove(mainScene_);
  auto again = loader.LoadScene(mainScene_);
  ASSERT_TRUE(again.Ok()) << again.Error().Message();
  // The kept Music of the first load stays beside the one the file makes again.
  EXPECT_THAT(RootNames(), ElementsAre("Kept", "Music", "World", "Music"));
}

}  // namespace
