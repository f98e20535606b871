#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include "engine/EngineStack.h"
#include "engine/localization/Localization.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

class UiComponentsTest : public testsupport::EngineTest {
 protected:
  UiComponentsTest() : loader_(Eng(), registry_) { ui::RegisterUiComponents(registry_); }

  TemplateResult<GameObject*> Load(const std::string& root) {
    const auto path = folder_.Path() / "screen.json";
    testsupport::WriteFile(path, R"({"format": 1, "root": )" + root + "}");
    return loader_.Instantiate(path.string());
  }

  testsupport::TempFolder folder_;
  ComponentRegistry registry_;
  TemplateLoader loader_;
};

TEST_F(UiComponentsTest, AScreenReadFromATemplate) {
  Localization::Get().SetTable("en", {{"Hello", "Hello there"}});
  auto made = Load(R"({"id": "root", "name": "Screen", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Canvas", "fields": {"sortOrder": 7, "matchWidthOrHeight": 0.5}},
      {"type": "CanvasGroup", "fields": {"alpha": 0.25}}],
    "children": [
      {"id": "list", "name": "List", "components": [
        {"type": "RectTransform", "fields": {"pivot": [0, 1], "anchoredPosition": [10, -20], "sizeDelta": [300, 400]}},
        {"type": "Image", "fields": {"sprite": "sprites/Lap.svg", "color": [1, 0, 0, 0.5], "raycastTarget": false}},
        {"type": "ScrollRect", "fields": {"content": {"ref": "label"}, "horizontal": true, "vertical": false,
                                          "movementType": "Clamped", "inertia": false, "decelerationRate": 0.5}},
        {"type": "PointerEvents"}]},
      {"id": "label", "name": "Label", "components": [
        {"type": "RectTransform"},
        {"type": "TextLabel", "fields": {"fontSize": 48, "horizontalAlign": "Left", "verticalAlign": "Bottom",
                                         "richText": false, "wordWrap": false}},
        {"type": "LocalizedLabel", "fields": {"term": "Hello"}},
        {"type": "Button", "fields": {"interactable": false}}]}]})");
  ASSERT_TRUE(made.Ok()) << made.Error().Message();
  GameObject* screen = made.Value();
  EXPECT_EQ(screen->GetComponent<ui::Canvas>()->SortOrder(), 7);
  EXPECT_FLOAT_EQ(screen->GetComponent<ui::Canvas>()->MatchWidthOrHeight(), 0.5f);
  EXPECT_FLOAT_EQ(screen->GetComponent<ui::CanvasGroup>()->Alpha(), 0.25f);
  GameObject* list = screen->FindChild("List");
  auto* rect = list->GetComponent<ui::RectTransform>();
  EXPECT_EQ(rect->Pivot(), (Vec2{0, 1}));
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{10, -20}));
  EXPECT_EQ(rect->SizeDelta(), (Vec2{300, 400}));
  auto* image = list->GetComponent<ui::Image>();
  EXPECT_EQ(image->Sprite(), "sprites/Lap.svg");
  EXPECT_FALSE(image->RaycastTarget());
  auto* scroll = list->GetComponent<ui::ScrollRect>();
  GameObject* label = screen->FindChild("Label");
  EXPECT_EQ(scroll->Content(), label->GetComponent<ui::RectTransform>());
  EXPECT_TRUE(scroll->Horizontal());
  EXPECT_FALSE(scroll->Vertical());
  EXPECT_EQ(scroll->Movement(), ui::ScrollRect::MovementType::Clamped);
  EXPECT_FALSE(scroll->Inertia());
  auto* text = label->GetComponent<ui::TextLabel>();
  EXPECT_EQ(text->Text(), "Hello there");
  EXPECT_FLOAT_EQ(text->FontSize(), 48.0f);
  EXPECT_EQ(text->Style().horizontal, text::HorizontalAlign::Left);
  EXPECT_EQ(text->Style().vertical, text::VerticalAlign::Bottom);
  EXPECT_FALSE(label->GetComponent<ui::Button>()->Interactable());
}

struct BadCase {
  const char* name;
  const char* component;
  const char* message;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadUiFieldTest : public UiComponentsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadUiFieldTest, IsRefusedWithFileObjectAndField) {
  const BadCase& c = GetParam();
  auto made = Load(std::string(R"({"name": "Screen", "components": [{"type": "RectTransform"}, )") + c.component + "]}");
  ASSERT_FALSE(made.Ok());
  EXPECT_NE(made.Error().Message().find(c.message), std::string::npos) << made.Error().Message();
  EXPECT_NE(made.Error().Message().find("screen.json: Screen: "), std::string::npos) << made.Error().Message();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadUiFieldTest,
    ::testing::Values(BadCase{"ZeroFontSize", R"({"type": "TextLabel", "fields": {"fontSize": 0}})", "must be positive"},
                      BadCase{"UnknownAlignment", R"({"type": "TextLabel", "fields": {"horizontalAlign": "Middle"}})",
                              "horizontalAlign"},
                      BadCase{"UnknownMovement", R"({"type": "ScrollRect", "fields": {"movementType": "Bouncy"}})",
                              "movementType"},
                      BadCase{"FlatReference", R"({"type": "Canvas", "fields": {"referenceResolution": [1080, 0]}})",
                              "both sides must be positive"},
                      BadCase{"ContentNotARect", R"({"type": "ScrollRect", "fields": {"content": 3}})", "content"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateLoaderOfTest, TheStackSLoaderIsFoundThroughItsEngine) {
  {
    EngineStack stack(EngineStackOptions{});
    EXPECT_EQ(TemplateLoader::Of(stack.GetEngine()), &stack.Loader());
  }
  Engine bare;
  EXPECT_EQ(TemplateLoader::Of(bare), nullptr);
}

}  // namespace
