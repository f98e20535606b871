// The UI widgets as templates describe them.
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include "engine/EngineStack.h"
#include "engine/localization/LocalizedLabel.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/ComponentFileTest.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The UI components must be in the registry before a test loads anything, since the loader finds a
// component by the type name in the file. Doing it in the constructor covers each test that uses
// this fixture.
class UiComponentsTest : public testsupport::ComponentFileTest {
 protected:
  UiComponentsTest() { RegisterUiComponents(registry_); }
};

TEST_F(UiComponentsTest, ReadsEveryWidget) {
  // Load gets the components of a single object, separated by commas and without the enclosing
  // array. All eight sit on that one object, so each can be fetched from it with GetComponent.
  auto loaded = Load(R"(
    {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
      "anchoredPosition": [0, -20], "sizeDelta": [-40, 230]}},
    {"type": "Canvas", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5, "sortOrder": 2}},
    {"type": "CanvasGroup", "fields": {"alpha": 0}},
    {"type": "Image", "fields": {"sprite": "ui/pill-green.svg", "color": [1, 0.5, 0], "raycastTarget": false}},
    {"type": "TextLabel", "fields": {"text": "Level", "fontSize": 52, "color": [1, 1, 1], "richText": false,
      "wordWrap": false, "horizontal": "Left", "vertical": "Bottom", "raycastTarget": true}},
    {"type": "Button", "fields": {"interactable": false}},
    {"type": "Slider", "fields": {"interactable": false, "range": [0, 2], "value": 1.5}},
    {"type": "LocalizedLabel", "fields": {"term": "Next"}}
  )");
  // Stops the test here on a failed load, with the loader's message, because Value below needs a
  // loaded object.
  ASSERT_TRUE(loaded) << loaded.Error().Message();
  GameObject* w = loaded.Value();
  auto* rect = w->GetComponent<RectTransform>();
  EXPECT_EQ(rect->AnchorMin(), (Vec2{0, 1}));
  EXPECT_EQ(rect->AnchorMax(), (Vec2{1, 1}));
  EXPECT_EQ(rect->Pivot(), (Vec2{0.5f, 1}));
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{0, -20}));
  EXPECT_EQ(rect->SizeDelta(), (Vec2{-40, 230}));
  auto* canvas = w->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->MatchWidthOrHeight(), 0.5f);
  EXPECT_EQ(canvas->SortOrder(), 2);
  EXPECT_FLOAT_EQ(w->GetComponent<CanvasGroup>()->Alpha(), 0.0f);
  auto* image = w->GetComponent<Image>();
  EXPECT_EQ(image->Sprite(), "ui/pill-green.svg");
  // The file gives three numbers for the colour; the missing alpha is read as 1.
  EXPECT_EQ(image->GetColor(), (Color{1, 0.5f, 0, 1}));
  EXPECT_FALSE(image->RaycastTarget());
  auto* label = w->GetComponent<TextLabel>();
  EXPECT_FLOAT_EQ(label->FontSize(), 52.0f);
  EXPECT_FALSE(label->RichText());
  EXPECT_FALSE(label->Style().wordWrap);
  // Alignments are written as names in the file and must match the enum's own names; an unknown
  // one is refused, as the bad values test shows.
  EXPECT_EQ(label->Style().horizontal, text::HorizontalAlign::Left);
  EXPECT_EQ(label->Style().vertical, text::VerticalAlign::Bottom);
  EXPECT_TRUE(label->RaycastTarget());
  EXPECT_FALSE(w->GetComponent<Button>()->Interactable());
  auto* slider = w->GetComponent<Slider>();
  EXPECT_FALSE(slider->Interactable());
  EXPECT_FLOAT_EQ(slider->MaxValue(), 2.0f);
  // 1.5 lies inside the file's own range of 0 to 2, so it is kept as written.
  EXPECT_FLOAT_EQ(slider->Value(), 1.5f);
  // The file also sets the label's text to "Level". The term wins over it, so a text field beside
  // a LocalizedLabel does not last past waking.
  EXPECT_EQ(w->GetComponent<LocalizedLabel>()->Term(), "Next");
  EXPECT_EQ(label->Text(), "Next");  // the term's translation, written when it woke
}

// The caption, a reference to a label elsewhere in the file, is read by the test picker's panel test.
TEST_F(UiComponentsTest, ADropdownTakesItsOptions) {
  auto loaded = Load(R"({"type": "Dropdown", "fields": {"interactable": false, "options": ["Level01", "Level02"]}})");
  ASSERT_TRUE(loaded) << loaded.Error().Message();
  auto* dropdown = loaded.Value()->GetComponent<Dropdown>();
  // The options keep the order they have in the file.
  EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"Level01", "Level02"}));
  EXPECT_FALSE(dropdown->Interactable());
}

// The record picture's view: a raw image (its picture comes at run time) kept at a ratio.
TEST_F(UiComponentsTest, ARawImageAndItsFitter) {
  // The ratio is width over height, as in 1080 / 1920 = 0.5625. "enabled" stands beside "fields",
  // not inside it, because it belongs to the component as a whole and not to one type's settings.
  auto loaded = Load(R"(
    {"type": "RectTransform"},
    {"type": "RawImage", "fields": {"color": [1, 1, 1, 0.5], "raycastTarget": false}},
    {"type": "AspectRatioFitter", "enabled": false, "fields": {"mode": "WidthControlsHeight", "aspectRatio": 0.5625}}
  )");
  ASSERT_TRUE(loaded) << loaded.Error().Message();
  auto* image = loaded.Value()->GetComponent<RawImage>();
  EXPECT_EQ(image->GetColor(), (Color{1, 1, 1, 0.5f}));
  EXPECT_FALSE(image->RaycastTarget());
  // Loading leaves the picture null, so code that uses a freshly loaded view must set one first.
  EXPECT_EQ(image->Texture(), nullptr);
  auto* fitter = loaded.Value()->GetComponent<AspectRatioFitter>();
  EXPECT_EQ(fitter->GetMode(), AspectRatioFitter::Mode::WidthControlsHeight);
  EXPECT_FLOAT_EQ(fitter->AspectRatio(), 0.5625f);
  EXPECT_FALSE(fitter->Enabled());
}

TEST_F(UiComponentsTest, RefusesBadValuesNamingTheField) {
  struct Case {
    const char* component;
    // A part of the expected message, not all of it. Some cases give the field and the reason,
    // others only the field, so the rest of the wording can change freely.
    const char* message;
  };
  // The cases cover zero where a positive number is needed, unknown enum names, wrong JSON types,
  // and too few numbers for a vector. An unknown field such as "clickable" is an error too, not
  // skipped. The range [1, 1] is refused because it has no width, and a reference must be an
  // object with "ref", so 3 or "Fill" will not do.
  const Case cases[] = {
      {R"({"type": "TextLabel", "fields": {"fontSize": 0}})", "TextLabel.fontSize: must be positive"},
      {R"({"type": "TextLabel", "fields": {"horizontal": "Middle"}})", "TextLabel.horizontal: \"Middle\" is not a HorizontalAlign"},
      {R"({"type": "Canvas", "fields": {"referenceResolution": [1080, 0]}})", "must be positive"},
      {R"({"type": "Image", "fields": {"sprite": 5}})", "Image.sprite: expected a string"},
      {R"({"type": "RectTransform", "fields": {"sizeDelta": [1]}})", "RectTransform.sizeDelta"},
      {R"({"type": "Button", "fields": {"clickable": true}})", "clickable"},
      {R"({"type": "Dropdown", "fields": {"options": "Level01"}})", "Dropdown.options: expected an array"},
      {R"({"type": "ScrollRect", "fields": {"movementType": "Bouncy"}})", "ScrollRect.movementType"},
      {R"({"type": "ScrollRect", "fields": {"content": 3}})", "ScrollRect.content"},
      {R"({"type": "ScrollRect", "fields": {"elasticity": 0}})", "ScrollRect.elasticity: must be positive"},
      {R"({"type": "AspectRatioFitter", "fields": {"aspectRatio": 0}})", "AspectRatioFitter.aspectRatio: must be positive"},
      {R"({"type": "AspectRatioFitter", "fields": {"mode": "Stretch"}})", "AspectRatioFitter.mode"},
      {R"({"type": "Slider", "fields": {"range": [1, 1]}})", "Slider.range: must be [min, max]"},
      {R"({"type": "Slider", "fields": {"fillRect": "Fill"}})", "Slider.fillRect"},
  };
  for (const Case& c : cases) {
    auto loaded = Load(c.component);
    // A component that loads after all ends the test here, since there would be no error to read
    // on the next line.
    ASSERT_FALSE(loaded) << c.component;
    EXPECT_NE(loaded.Error().Message().find(c.message), std::string::npos) << loaded.Error().Message();
  }
}

TEST_F(UiComponentsTest, ReadsAScrollAreaAndItsContent) {
  const auto file = folder_.Path() / "list.json";
  // This needs a whole file, as references point from one object to another. They go by "id", not
  // by "name": "rows" is the id of the object called "Rows". The scroll area names it before it
  // appears in the file, so the order of objects must not matter to a reference.
  testsupport::WriteFile(file, R"({"format": 1, "root": {"name": "List", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [300, 400]}},
      {"type": "ScrollRect", "fields": {"content": {"ref": "rows"}, "viewport": {"ref": "view"}, "horizontal": true,
        "vertical": false, "movementType": "Clamped", "inertia": false, "decelerationRate": 0.5}},
      {"type": "PointerEvents"}],
    "children": [{"id": "view", "name": "View", "components": [{"type": "RectTransform"}],
      "children": [{"id": "rows", "name": "Rows", "components": [{"type": "RectTransform"}]}]}]}})");
  auto loaded = loader_.Instantiate(file.string());
  ASSERT_TRUE(loaded) << loaded.Error().Message();
  GameObject* list = loaded.Value();
  auto* scroll = list->GetComponent<ScrollRect>();
  GameObject* view = list->FindChild("View");
  // The reference names an object, but the field holds that object's RectTransform, so the
  // pointers themselves are compared.
  EXPECT_EQ(scroll->Content(), view->FindChild("Rows")->GetComponent<RectTransform>());
  EXPECT_TRUE(scroll->Horizontal());
  EXPECT_FALSE(scroll->Vertical());
  EXPECT_EQ(scroll->Movement(), ScrollRect::MovementType::Clamped);
  EXPECT_FALSE(scroll->Inertia());
  // An entry with a type and no "fields" is enough to add a component.
  EXPECT_NE(list->GetComponent<PointerEvents>(), nullptr);
}

TEST(TemplateLoaderOfTest, TheStackSLoaderIsFoundThroughItsEngine) {
  {
    // The stack lives only inside this block, so it is gone before the bare engine is made. The
    // addresses are compared to show that the lookup gives the stack's own loader and not another
    // one.
    EngineStack stack(EngineStackOptions{});
    EXPECT_EQ(TemplateLoader::Of(stack.GetEngine()), &stack.Loader());
  }
  Engine bare;
  // An engine made without a stack has no loader. The lookup answers null, which callers have to
  // check for.
  EXPECT_EQ(TemplateLoader::Of(bare), nullptr);
}

}  // namespace
