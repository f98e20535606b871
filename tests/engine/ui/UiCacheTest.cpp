#include <gtest/gtest.h>

#include <functional>

#include "engine/localization/Localization.h"
#include "engine/render/Picture.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/PictureUploads.h"
#include "engine/ui/RawImage.h"
#include "support/UiBuilder.h"
#include "tests/support/RenderTest.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The default 540x960 screen: a 1080x1920 canvas at half scale.
class UiCacheTest : public testsupport::RenderTest {
 protected:
  UiCacheTest() {
    UiSystem::Of(Eng());  // joins the render system now
    canvas_ = Eng().CreateObject("Canvas");
    canvas_->AddComponent<RectTransform>();
    canvas_->AddComponent<Canvas>();
    camera_->SetBackgroundColor({0, 0, 0, 1});
  }
  static std::shared_ptr<Picture> Filled(Uint32 argb) {
    auto p = Picture::Create(16, 16);
    SDL_FillRect(p->Pixels(), nullptr, argb);
    p->MarkChanged();
    return p;
  }
  UiSystem& Ui() { return UiSystem::Of(Eng()); }
  GameObject* canvas_ = nullptr;
};

// The picture goes to the device once and is drawn from there until it changes; a picture that
// changes, is replaced or destroyed leaves no upload behind.
TEST_F(UiCacheTest, APictureIsUploadedOnceUntilItChanges) {
  GameObject* o = testsupport::MakeRect(Eng(), canvas_, "Record", 540, 960, 200, 200);
  auto* image = o->AddComponent<RawImage>();
  auto picture = Filled(0xFFFF0000);
  image->SetTexture(picture);
  Driver().RunFrames(3);
  EXPECT_EQ(Ui().Pictures().Uploads(), 1u);
  EXPECT_TRUE(testsupport::SameColor(PixelAt(270, 480), {255, 0, 0, 255}));

  SDL_FillRect(picture->Pixels(), nullptr, 0xFF0000FF);
  Driver().RunFrame();
  EXPECT_TRUE(testsupport::SameColor(PixelAt(270, 480), {255, 0, 0, 255}));  // not announced yet
  picture->MarkChanged();
  Driver().RunFrames(2);
  EXPECT_EQ(Ui().Pictures().Uploads(), 2u);
  EXPECT_EQ(Ui().Pictures().Count(), 1u);
  EXPECT_TRUE(testsupport::SameColor(PixelAt(270, 480), {0, 0, 255, 255}));

  // Half transparent: blended over what lies beneath.
  image->SetTexture(Filled(0x8000FF00));
  Driver().RunFrame();
  EXPECT_EQ(Ui().Pictures().Uploads(), 3u);
  const SDL_Color blended = PixelAt(270, 480);
  EXPECT_NEAR(blended.g, 128, 1);
  EXPECT_EQ(blended.r, 0);

  image->Texture()->Destroy();
  Driver().RunFrame();
  EXPECT_EQ(Ui().Pictures().Count(), 0u);
  EXPECT_TRUE(testsupport::SameColor(PixelAt(270, 480), {0, 0, 0, 255}));
  EXPECT_EQ(image->TextureWidth(), 0);
  image->SetNativeSize();  // nothing to size by: left alone
  EXPECT_EQ(o->GetComponent<RectTransform>()->RectSize(), (Vec2{200, 200}));
}

TEST_F(UiCacheTest, RawImageTakesItsPicturesNativeSize) {
  GameObject* o = testsupport::MakeRect(Eng(), canvas_, "Record", 540, 960, 200, 200);
  auto* image = o->AddComponent<RawImage>();
  image->SetTexture(Picture::Create(320, 180));
  image->SetNativeSize();
  EXPECT_EQ(o->GetComponent<RectTransform>()->RectSize(), (Vec2{320, 180}));
}

// Labels are laid out once; only a new text, size or language lays one out again.
TEST_F(UiCacheTest, LabelsAreLaidOutAgainOnlyWhenTextSizeOrLanguageChange) {
  TextLabel* labels[3];
  for (int i = 0; i < 3; ++i) {
    GameObject* o = testsupport::MakeRect(Eng(), canvas_, "Label", 540, 400.0f + 300.0f * i, 800, 120);
    labels[i] = o->AddComponent<TextLabel>();
    labels[i]->SetText("150 <sprite name=\"Lap\">");
  }
  Driver().RunFrame();
  const std::size_t first = Ui().Text().LayoutsMade();
  EXPECT_EQ(first, 3u);
  struct Step {
    const char* what;
    std::function<void()> change;
    std::size_t layouts;  // made by the next frame
  };
  const Step steps[] = {
      {"nothing", [] {}, 0},
      {"the same text again", [&] { labels[0]->SetText("150 <sprite name=\"Lap\">"); }, 0},
      {"a colour", [&] { labels[0]->SetColor({1, 0, 0, 1}); }, 0},
      {"a text", [&] { labels[0]->SetText("175 <sprite name=\"Lap\">"); }, 1},
      {"a size", [&] { labels[1]->SetFontSize(50); }, 1},
      {"the language", [] { Localization::Get().SetCurrentLanguage("de"); }, 3},
  };
  for (const Step& s : steps) {
    const std::size_t before = Ui().Text().LayoutsMade();
    s.change();
    Driver().RunFrames(2);
    EXPECT_EQ(Ui().Text().LayoutsMade() - before, s.layouts) << s.what;
  }
}

}  // namespace
