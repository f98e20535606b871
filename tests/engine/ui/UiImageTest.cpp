/*
 * Builds a small widget tree with the builder helpers, runs a single frame and compares the drawn
 * picture with the "ui_panel" golden image. The tree has to be complete before that frame, since
 * the picture, the screen size and the log are all read after it.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "support/Golden.h"
#include "support/UiBuilder.h"
#include "tests/support/RenderTest.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiImageTest : public testsupport::RenderTest {};

// A panel card with a title, a button, a slider, and a label with the coin sprite, drawn headless
// over the default 540x960 screen (a 1080x1920 canvas at half scale).
TEST_F(UiImageTest, PanelWithButtonSliderAndCoinLabel) {
  UiSystem& ui = UiSystem::Of(Eng());
  GameObject* canvas = Eng().CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();

  GameObject* backdrop = testsupport::MakeFullScreen(Eng(), canvas, "Backdrop");
  testsupport::AddImage(backdrop, {0.12f, 0.16f, 0.24f, 1.0f});
  GameObject* panel = testsupport::MakeRect(Eng(), canvas, "Panel", 540, 960, 900, 1100);
  // With both anchors at {0, 0} the position counts from the canvas's lower left corner, so 540,
  // 960 is the middle of the 1080x1920 canvas.
  panel->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
  // The group's alpha covers the panel and its children, so a little of the backdrop shows through
  // the card.
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.95f);
  testsupport::AddImage(panel, {0.97f, 0.94f, 0.86f, 1.0f});

  // The panel's children use its own space: 450 is half of its 900 width, which centres each row
  // across the card.
  GameObject* title = testsupport::MakeRect(Eng(), panel, "Title", 450, 960, 800, 120);
  auto* titleLabel = title->AddComponent<TextLabel>();
  titleLabel->SetText("Settings · Ρυθμίσεις · Настройки");
  titleLabel->SetFontSize(44);
  titleLabel->SetColor({0.2f, 0.15f, 0.1f, 1.0f});

  Button* button = testsupport::MakeButton(Eng(), panel, "Approve", 450, 200, 420, 140);
  button->Owner().GetComponent<Image>()->SetColor({0.25f, 0.65f, 0.3f, 1.0f});
  GameObject* caption = testsupport::MakeFullScreen(Eng(), &button->Owner(), "Caption");
  auto* captionLabel = caption->AddComponent<TextLabel>();
  captionLabel->SetText("Play");
  captionLabel->SetFontSize(56);
  captionLabel->SetColor({1, 1, 1, 1});

  GameObject* sliderObject = testsupport::MakeRect(Eng(), panel, "Music", 450, 700, 700, 40);
  testsupport::AddImage(sliderObject, {0.75f, 0.72f, 0.66f, 1.0f});
  auto* slider = sliderObject->AddComponent<Slider>();
  GameObject* fill = testsupport::MakeFullScreen(Eng(), sliderObject, "Fill");
  testsupport::AddImage(fill, {0.95f, 0.6f, 0.15f, 1.0f});
  GameObject* handle = testsupport::MakeRect(Eng(), sliderObject, "Handle", 0, 0, 70, 70);
  // The anchors span the slider's height, so the size delta's 30 is added to the slider's 40 and
  // the handle becomes 70 high.
  handle->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 1});
  handle->GetComponent<RectTransform>()->SetSizeDelta({70, 30});
  testsupport::AddImage(handle, {0.35f, 0.3f, 0.25f, 1.0f});
  slider->SetFillRect(fill->GetComponent<RectTransform>());
  slider->SetHandleRect(handle->GetComponent<RectTransform>());
  // The fill's right edge follows the value, so 0.6 of the default 0 to 1 range covers three
  // fifths of the bar.
  slider->SetValue(0.6f);

  GameObject* coins = testsupport::MakeRect(Eng(), panel, "Coins", 450, 480, 800, 110);
  auto* coinLabel = coins->AddComponent<TextLabel>();
  coinLabel->SetText("150 <sprite name=\"Lap\">");
  coinLabel->SetFontSize(72);
  coinLabel->SetColor({0.55f, 0.35f, 0.05f, 1.0f});

  GameObject* plain = testsupport::MakeRect(Eng(), panel, "Plain", 450, 380, 800, 60);
  auto* plainLabel = plain->AddComponent<TextLabel>();
  // With rich text off the tag is drawn as plain characters, while the label above turns the same
  // tag into a sprite.
  plainLabel->SetRichText(false);
  plainLabel->SetText("<sprite name=\"Lap\"> as it stands");
  plainLabel->SetFontSize(32);
  plainLabel->SetColor({0.3f, 0.3f, 0.3f, 1.0f});

  Driver().RunFrame();
  // Another screen size would change the canvas scale and with it the whole picture, so this tells
  // a wrong setup from a wrong drawing.
  EXPECT_EQ(ui.ScreenSize(), (Vec2{540, 960}));
  EXPECT_TRUE(testsupport::MatchesGolden(*device_, "ui_panel"));
  EXPECT_EQ(log_.Count(LogLevel::Error, ""), 0) << log_.Dump();
}

}  // namespace
