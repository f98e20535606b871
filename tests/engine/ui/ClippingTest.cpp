#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiPainter.h"
#include "support/EngineTest.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace engine::ui;
using testsupport::Screen;

namespace {

// Writes down what is drawn, under which clip (screen pixels).
class RecordingPainter : public UiPainter {
 public:
  struct Draw {
    Rect rect;
    std::optional<Rect> clip;
  };
  void SetClip(const std::optional<Rect>& r) override { clip_ = r; }
  void FillRect(const Rect& r, Color) override { draws.push_back({r, clip_}); }
  void DrawSprite(std::string_view, const Rect& r, Color) override { draws.push_back({r, clip_}); }
  void DrawPicture(const Picture&, const Rect& r, Color) override { draws.push_back({r, clip_}); }
  void DrawText(std::string_view, const text::TextStyle&, const Rect& r, float, float, text::LayoutCache*) override {
    draws.push_back({r, clip_});
  }
  std::vector<Draw> draws;

 private:
  std::optional<Rect> clip_;
};

class ClippingTest : public testsupport::EngineTest {
 protected:
  ClippingTest() {
    canvas_ = testsupport::MakeCanvas(Eng());
    // A 600x600 list in the middle of the screen (canvas 240..840 x 660..1260) of ten 200-tall
    // button rows, hanging from the content's top, and one button beside the list.
    GameObject* view = testsupport::MakeRect(Eng(), canvas_, "List", 540, 960, 600, 600);
    testsupport::AddImage(view, {0.9f, 0.9f, 0.9f, 1});
    scroll_ = view->AddComponent<ScrollRect>();
    GameObject* contentObject = Eng().CreateObject("Content", view);
    content_ = contentObject->AddComponent<RectTransform>();
    content_->SetAnchors({0, 1}, {1, 1});
    content_->SetPivot({0.5f, 1});
    content_->SetSizeDelta({0, 2000});
    scroll_->SetContent(content_);
    for (int i = 0; i < 10; ++i) {
      const std::string name = "Row" + std::to_string(i);
      Button* row = testsupport::MakeButton(Eng(), contentObject, name, 300, -100 - 200.0f * i, 600, 200);
      row->Owner().GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
      row->OnClick().AddListener(BindCallable<void()>(this, i, [this, name] { clicks_.push_back(name); }));
    }
    Button* beside = testsupport::MakeButton(Eng(), canvas_, "Beside", 540, 300, 400, 200);
    beside->OnClick().AddListener(BindCallable<void()>(this, 99, [this] { clicks_.push_back("Beside"); }));
  }
  std::vector<std::string> ClicksAt(std::vector<Vec2> canvasPoints) {
    clicks_.clear();
    for (Vec2 p : canvasPoints) testsupport::Click(Eng(), Screen(p.x, p.y));
    return clicks_;
  }

  GameObject* canvas_ = nullptr;
  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  std::vector<std::string> clicks_;
};

TEST_F(ClippingTest, RowsOutsideTheViewportAreNeitherDrawnNorClickable) {
  content_->SetAnchoredPosition({0, 100});  // scrolled: row 0 half above the top, row 3 half in
  RecordingPainter painter;
  UiSystem::Of(Eng()).Paint(painter);
  // The list's background, rows 0 to 3 (cut to the viewport), the button beside (uncut).
  const Rect viewport{240, 1920 - 1260, 600, 600};  // on the 1080x1920 test screen
  ASSERT_EQ(painter.draws.size(), 6u);
  EXPECT_FALSE(painter.draws[0].clip.has_value());
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(painter.draws[i].clip, viewport) << i;
    EXPECT_FLOAT_EQ(painter.draws[i].rect.y, 1920 - 1260 - 100 + 200.0f * (i - 1)) << i;
  }
  EXPECT_FALSE(painter.draws[5].clip.has_value());

  struct Case {
    Vec2 at;
    const char* clicked;  // empty: nothing
  };
  const Case cases[] = {
      {{540, 1200}, "Row0"},  // the visible half of row 0
      {{540, 1300}, ""},      // its half above the viewport
      {{540, 700}, "Row3"},   // the visible half of row 3
      {{540, 600}, ""},       // its half below
      {{540, 300}, "Beside"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> expected =
        std::string(c.clicked).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.clicked};
    EXPECT_EQ(ClicksAt({c.at}), expected) << c.at.x << "," << c.at.y;
  }
}

// A carousel: cards side by side in a window with a mask; the ones past its edges are cut.
TEST_F(ClippingTest, AMaskCutsItsChildrenToItsRectangle) {
  GameObject* window = testsupport::MakeRect(Eng(), canvas_, "Window", 540, 1600, 300, 200);
  window->AddComponent<RectMask>();
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Card" + std::to_string(i);
    Button* card = testsupport::MakeButton(Eng(), window, name, 150 + 300.0f * i, 100, 300, 200);
    card->OnClick().AddListener(BindCallable<void()>(this, 10 + i, [this, name] { clicks_.push_back(name); }));
  }
  RecordingPainter painter;
  UiSystem::Of(Eng()).Paint(painter);
  int cards = 0;
  for (const auto& d : painter.draws) cards += d.clip == Rect{390, 1920 - 1700, 300, 200} ? 1 : 0;
  EXPECT_EQ(cards, 1);
  EXPECT_EQ(ClicksAt({{540, 1600}, {750, 1600}}), (std::vector<std::string>{"Card0"}));
}

}  // namespace
