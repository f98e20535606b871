#include <gtest/gtest.h>

#include <functional>

#include "engine/localization/Localization.h"
#include "engine/render/Picture.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/PictureUploads.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "support/UiBuilder.h"
#include "tests/support/RenderTest.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The default 540x960 screen: a 1080x1920 canvas at half scale.
class UiCacheTest : public testsupport::RenderTest {
 protected:
  explicit UiCacheTest(RendererRequest renderer = RendererRequest::Auto) : RenderTest(renderer) {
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

// A picture shows as it is now on either path; a picture that changes, is replaced or destroyed
// shows that. On SDL's paths it goes to the device once and is drawn from there until it changes,
// and one that is replaced or destroyed leaves no upload behind; the engine's path draws its pixels
// as they are, with no upload at all.
class PictureOnEachPathTest : public UiCacheTest, public ::testing::WithParamInterface<RendererRequest> {
 protected:
  PictureOnEachPathTest() : UiCacheTest(GetParam()) {}
};

TEST_P(PictureOnEachPathTest, APictureShowsAsItIsAndIsUploadedOnceUntilItChanges) {
  const bool uploads = GetParam() == RendererRequest::SdlSoftware;
  ASSERT_EQ(device_->DrawsIntoFrame(), !uploads);
  GameObject* o = testsupport::MakeRect(Eng(), canvas_, "Record", 540, 960, 200, 200);
  auto* image = o->AddComponent<RawImage>();
  auto picture = Filled(0xFFFF0000);
  image->SetTexture(picture);
  Driver().RunFrames(3);
  EXPECT_EQ(Ui().Pictures().Uploads(), uploads ? 1u : 0u);
  EXPECT_TRUE(testsupport::SameColor(PixelAt(270, 480), {255, 0, 0, 255}));

  SDL_FillRect(picture->Pixels(), nullptr, 0xFF0000FF);
  if (uploads) {
    Driver().RunFrame();
    EXPECT_TRUE(testsupport::SameColor(PixelAt(270, 480), {255, 0, 0, 255}));  // not announced yet
  }
  picture->MarkChanged();
  Driver().RunFrames(2);
  EXPECT_EQ(Ui().Pictures().Uploads(), uploads ? 2u : 0u);
  EXPECT_EQ(Ui().Pictures().Count(), uploads ? 1u : 0u);
  EXPECT_TRUE(testsupport::SameColor(PixelAt(270, 480), {0, 0, 255, 255}));

  // Half transparent: blended over what lies beneath.
  image->SetTexture(Filled(0x8000FF00));
  Driver().RunFrame();
  EXPECT_EQ(Ui().Pictures().Uploads(), uploads ? 3u : 0u);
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

// Awaiting the release after destroying a picture: when it ends, the picture's upload is gone (the
// engine's path has none to free, and the release ends all the same).
TEST_P(PictureOnEachPathTest, TheReleaseEndsOnceTheUploadOfADestroyedPictureIsFreed) {
  const bool uploads = GetParam() == RendererRequest::SdlSoftware;
  GameObject* o = testsupport::MakeRect(Eng(), canvas_, "Record", 540, 960, 200, 200);
  auto* image = o->AddComponent<RawImage>();
  auto shown = Filled(0xFF00FF00);
  auto picture = Filled(0xFFFF0000);
  image->SetTexture(picture);
  o = testsupport::MakeRect(Eng(), canvas_, "Other", 540, 400, 200, 200);
  o->AddComponent<RawImage>()->SetTexture(shown);
  Driver().RunFrames(2);
  ASSERT_EQ(Ui().Pictures().Count(), uploads ? 2u : 0u);

  picture->Destroy();
  Task<> release = Ui().ReleaseUnusedPictures();
  EXPECT_FALSE(release.IsDone());
  ASSERT_TRUE(Driver().RunUntil([&] { return release.IsDone(); }, 5));
  EXPECT_EQ(Ui().Pictures().Count(), uploads ? 1u : 0u);  // the picture still shown keeps its upload
  EXPECT_EQ(Ui().Pictures().Uploads(), uploads ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Paths, PictureOnEachPathTest,
                         ::testing::Values(RendererRequest::EngineSoftware, RendererRequest::SdlSoftware),
                         [](const ::testing::TestParamInfo<RendererRequest>& info) {
                           return std::string(info.param == RendererRequest::EngineSoftware ? "Engine" : "Sdl");
                         });

// Shown at its own size and opaque, a picture is copied into the frame as it is, with no upload:
// in order with what is drawn before and after it, and cut by its clip and the screen's edges.
TEST_F(UiCacheTest, AnOpaquePictureAtItsOwnSizeIsCopiedInPlace) {
  auto picture = Picture::Create(100, 60);
  SDL_Surface* px = picture->Pixels();
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(px->pixels) + y * px->pitch)[x] =
          0xFF000000u | static_cast<Uint32>(x * 2) << 16 | static_cast<Uint32>(y * 4) << 8 | 0x40u;
  picture->MarkChanged();
  auto expected = [](int x, int y) {
    return SDL_Color{static_cast<Uint8>(x * 2), static_cast<Uint8>(y * 4), 0x40, 255};
  };

  testsupport::AddImage(testsupport::MakeFullScreen(Eng(), canvas_, "Under"), {1, 1, 1, 1});
  // Output pixels 100..199 x 200..259 (canvas units halve on the 540x960 screen).
  GameObject* o = testsupport::MakeRect(Eng(), canvas_, "Record", 300, 1920 - 460, 200, 120);
  o->AddComponent<RawImage>()->SetTexture(picture);
  testsupport::AddImage(testsupport::MakeRect(Eng(), canvas_, "Over", 220, 1920 - 420, 40, 40), {1, 0, 0, 1});
  Driver().RunFrame();
  EXPECT_EQ(Ui().Pictures().Uploads(), 0u);
  const struct { int x, y; } samples[] = {{100, 259}, {199, 259}, {150, 230}, {125, 200}};
  for (const auto& p : samples)
    EXPECT_TRUE(testsupport::SameColor(PixelAt(p.x, p.y), expected(p.x - 100, p.y - 200))) << p.x << "," << p.y;
  EXPECT_TRUE(testsupport::SameColor(PixelAt(110, 210), {255, 0, 0, 255}));  // drawn after, lies on top
  EXPECT_TRUE(testsupport::SameColor(PixelAt(99, 200), {255, 255, 255, 255}));

  // Under a mask's window that ends half-way across it (output x 50..149).
  GameObject* window = testsupport::MakeRect(Eng(), canvas_, "Window", 200, 1460, 200, 120);
  window->AddComponent<RectMask>();
  auto* rt = o->GetComponent<RectTransform>();
  ASSERT_TRUE(rt->SetParent(window));
  Driver().RunFrame();
  EXPECT_TRUE(testsupport::SameColor(PixelAt(149, 230), expected(49, 30)));
  EXPECT_TRUE(testsupport::SameColor(PixelAt(150, 230), {255, 255, 255, 255}));
  EXPECT_TRUE(testsupport::SameColor(PixelAt(110, 210), expected(10, 10)));  // over the square now

  // Half off the screen's left edge (output x -50..49).
  ASSERT_TRUE(rt->SetParent(canvas_));
  rt->SetAnchoredPosition({0, rt->AnchoredPosition().y});
  Driver().RunFrame();
  EXPECT_TRUE(testsupport::SameColor(PixelAt(0, 230), expected(50, 30)));
  EXPECT_TRUE(testsupport::SameColor(PixelAt(49, 259), expected(99, 59)));
  EXPECT_EQ(Ui().Pictures().Uploads(), 0u);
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
      {"a colour",
       [&] {
         labels[0]->SetColor({1, 0, 0, 1});
       },
       0},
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
