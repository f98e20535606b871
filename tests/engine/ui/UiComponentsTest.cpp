// The UI components as templates describe them.
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include "engine/localization/LocalizedLabel.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

class UiComponentsTest : public testsupport::EngineTest {
 protected:
  UiComponentsTest() { ui::RegisterUiComponents(registry_); }

  TemplateResult<GameObject*> Load(const std::string& root) {
    const auto file = folder_.Path() / ("panel" + std::to_string(++files_) + ".json");
    testsupport::WriteFile(file, R"({"format": 1, "root": )" + root + "}");
    return loader_.Instantiate(file.string());
  }

  ComponentRegistry registry_;
  TemplateLoader loader_{Eng(), registry_};
  testsupport::TempFolder folder_;
  int files_ = 0;
};

TEST_F(UiComponentsTest, ReadsEveryUiComponent) {
  auto loaded = Load(R"({"name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
        "anchoredPosition": [0, -20], "sizeDelta": [-40, 120]}},
      {"type": "Canvas", "fields": {"referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5, "sortOrder": 7}},
      {"type": "CanvasGroup", "fields": {"alpha": 0.25}},
      {"type": "Image", "fields": {"sprite": "sprites/Lap.svg", "color": [1, 0, 0], "raycastTarget": false}}],
    "children": [
      {"id": "caption", "name": "Caption", "components": [
        {"type": "TextLabel", "fields": {"text": "Hi", "fontSize": 40, "color": [0, 0, 1], "richText": false,
          "horizontal": "Left", "vertical": "Top", "wordWrap": false}}]},
      {"name": "Title", "components": [{"type": "TextLabel"}, {"type": "LocalizedLabel", "fields": {"term": "Level"}}]},
      {"name": "Go", "components": [{"type": "Button", "fields": {"interactable": false}}]},
      {"name": "Pick", "components": [{"type": "Dropdown", "fields": {"options": ["a", "b"], "caption": {"ref": "caption"}}}]}]})");
  ASSERT_TRUE(loaded) << loaded.Error().Message();
  GameObject* panel = loaded.Value();
  auto* rect = panel->GetComponent<ui::RectTransform>();
  EXPECT_EQ(rect->AnchorMin(), (Vec2{0, 1}));
  EXPECT_EQ(rect->SizeDelta(), (Vec2{-40, 120}));
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{0, -20}));
  auto* canvas = panel->GetComponent<ui::Canvas>();
  EXPECT_EQ(canvas->ReferenceResolution(), (Vec2{720, 1280}));
  EXPECT_FLOAT_EQ(canvas->MatchWidthOrHeight(), 0.5f);
  EXPECT_EQ(canvas->SortOrder(), 7);
  EXPECT_FLOAT_EQ(panel->GetComponent<ui::CanvasGroup>()->Alpha(), 0.25f);
  auto* image = panel->GetComponent<ui::Image>();
  EXPECT_EQ(image->Sprite(), "sprites/Lap.svg");
  EXPECT_FALSE(image->RaycastTarget());
  auto* label = panel->FindChild("Caption")->GetComponent<ui::TextLabel>();
  EXPECT_FLOAT_EQ(label->FontSize(), 40.0f);
  EXPECT_FALSE(label->RichText());
  EXPECT_EQ(label->Style().horizontal, text::HorizontalAlign::Left);
  EXPECT_EQ(label->Style().vertical, text::VerticalAlign::Top);
  EXPECT_EQ(label->Text(), "a");  // the dropdown's caption shows its chosen option
  EXPECT_EQ(panel->FindChild("Title")->GetComponent<ui::TextLabel>()->Text(), "Level");
  EXPECT_FALSE(panel->FindChild("Go")->GetComponent<ui::Button>()->Interactable());
  EXPECT_EQ(panel->FindChild("Pick")->GetComponent<ui::Dropdown>()->Options(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(UiComponentsTest, RefusesValuesOutsideTheirRange) {
  const struct {
    const char* component;
    const char* field;
  } cases[] = {{R"({"type": "CanvasGroup", "fields": {"alpha": 1.5}})", "CanvasGroup.alpha: must lie between 0 and 1"},
               {R"({"type": "Canvas", "fields": {"referenceResolution": [0, 1920]}})",
                "Canvas.referenceResolution: must be positive"},
               {R"({"type": "TextLabel", "fields": {"fontSize": -3}})", "TextLabel.fontSize: must be positive"},
               {R"({"type": "TextLabel", "fields": {"horizontal": "Middle"}})", "TextLabel.horizontal"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    auto loaded = Load(std::string(R"({"name": "Panel", "components": [)") + c.component + "]}");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.Error().Message().find(c.field), std::string::npos) << loaded.Error().Message();
  }
}

}  // namespace
