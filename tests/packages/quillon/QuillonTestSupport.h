#pragma once
// A headless engine with an in-memory preference store and a template loader that knows the UI
// and the age-screen components, plus builders for an age list and a screen made in code from the
// small entry templates under tests/data/quillon (200 x 100 each, placed at x 7): with the default
// gap of 5, entry i lies at y = 105 i and its content position is (-7, -105 i).

#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiComponents.h"
#include "packages/quillon/Runtime/QuillonManager.h"
#include "packages/quillon/Runtime/SnapScrolling.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiBuilder.h"

namespace quillontest {

inline std::string TestTemplate(const std::string& name) {
  return std::string(INKGUARD_TEST_DATA_DIR) + "/quillon/" + name + ".json";
}

constexpr float kStep = 105.0f;

struct Services {
  engine::MemoryPreferenceStore prefs;
  engine::ComponentRegistry registry;
};

// Services come first so that they outlive the engine and its teardown hooks.
class QuillonTest : protected Services, public testsupport::EngineTest {
 protected:
  QuillonTest() : loader_(Eng(), registry) {
    engine::ui::RegisterUiComponents(registry);
    Velmora::Quillon::RegisterQuillonComponents(registry);
    Eng().AddSubsystem(&loader_);
    Eng().SetPreferences(&prefs);
  }
  ~QuillonTest() override { Eng().RemoveSubsystem(&loader_); }

  struct List {
    engine::ui::ScrollRect* scroll = nullptr;
    Velmora::Quillon::SnapScrolling* snap = nullptr;
    engine::ui::RectTransform* content = nullptr;
  };

  // A scroll area with the list on its content, under parent (a new canvas when none). The list's
  // fields are set by `configure` before it wakes.
  template <typename Configure>
  List MakeList(engine::GameObject* parent, Configure configure) {
    if (parent == nullptr) parent = testsupport::MakeCanvas(Eng());
    engine::GameObject* view = testsupport::MakeRect(Eng(), parent, "List", 540, 960, 800, 600);
    testsupport::AddImage(view, {1, 1, 1, 0});
    List list;
    list.scroll = view->AddComponent<engine::ui::ScrollRect>();
    list.scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Unrestricted);
    engine::GameObject* content = Eng().CreateObject("Content", view);
    content->SetActive(false);
    list.content = content->AddComponent<engine::ui::RectTransform>();
    list.scroll->SetContent(list.content);
    list.snap = content->AddComponent<Velmora::Quillon::SnapScrolling>();
    list.snap->_scrollRect = list.scroll;
    list.snap->_firstElementPrefab = TestTemplate("first");
    list.snap->_defaultElementPrefab = TestTemplate("entry");
    list.snap->_lastElementPrefab = TestTemplate("last");
    configure(*list.snap);
    content->SetActive(true);
    return list;
  }
  List MakeList() {
    return MakeList(nullptr, [](Velmora::Quillon::SnapScrolling&) {});
  }

  // Puts the content where entry `index` stands and lets the list find it.
  static void Select(const List& list, int index) {
    list.content->SetAnchoredPosition({0.0f, list.snap->PanelPositions()[static_cast<std::size_t>(index)].y});
    list.snap->FixedUpdate();
  }

  engine::TemplateLoader loader_;
};

}  // namespace quillontest
