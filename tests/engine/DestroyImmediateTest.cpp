/*
 * Checks that DestroyImmediate removes a whole subtree within the call, before any frame runs, and
 * that components which never woke get no hooks. Probe records its hooks in g_hooks, a global list
 * the fixture empties for each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> g_hooks;

class Probe : public Component {
 public:
  void Awake() override { g_hooks.push_back("Awake " + Owner().Name()); }
  void OnDisable() override { g_hooks.push_back("OnDisable " + Owner().Name()); }
  void OnDestroy() override { g_hooks.push_back("OnDestroy " + Owner().Name()); }
};

class DestroyImmediateTest : public testsupport::EngineTest {
 protected:
  DestroyImmediateTest() { g_hooks.clear(); }
};

TEST_F(DestroyImmediateTest, RemovesTheSubtreeAtOnceWithHooksOnlyForWhatWoke) {
  GameObject* shown = Eng().CreateObject("Shown");
  Eng().CreateObject("Child", shown)->AddComponent<Probe>();
  GameObject* hidden = Eng().CreateObject("Hidden");
  // Hidden before its child gets a Probe, so that Probe never wakes.
  hidden->SetActive(false);
  Eng().CreateObject("Never woken", hidden)->AddComponent<Probe>();
  Handle<GameObject> shownHandle = shown;
  Handle<GameObject> hiddenHandle = hidden;
  // Drops the hooks logged during setup, leaving only those destruction causes.
  g_hooks.clear();

  Eng().DestroyImmediate(hidden);
  EXPECT_FALSE(hiddenHandle);
  EXPECT_THAT(g_hooks, ElementsAre());

  Eng().DestroyImmediate(shown);
  EXPECT_FALSE(shownHandle);
  EXPECT_THAT(g_hooks, ElementsAre("OnDisable Child", "OnDestroy Child"));
  EXPECT_EQ(Eng().RootCount(), 0u);
  EXPECT_TRUE(Eng().FindComponents<Probe>(true).empty());

  // Null is accepted, and a frame still runs after the removals.
  Eng().DestroyImmediate(nullptr);
  Driver().RunFrame();
}

}  // namespace
