#pragma once
// The UI of one engine: keeps the screen size the canvases scale to, gives pointer input to the
// topmost widget that takes it (so a full-screen panel blocks what lies under it), and draws the
// canvases through a painter in its render phase.
//
// It hooks itself into the engine's pointer input (first refusal of every press, before the world)
// and render system (a screen-space pass after the world) when they exist; without them it still
// works through the methods below, which is how tests drive it.
//
// Draw order: canvases by sort order (then creation order), inside a canvas depth first in child
// order, each object's graphics in component order. Hit-testing walks the same order backwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/PointerTargetFinder.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;
class Graphic;
class PictureUploads;
class UiPainter;
}  // namespace engine::ui

namespace engine {
class PointerInput;
namespace text {
class TextRenderer;
}
}  // namespace engine

namespace engine::ui {

class UiSystem : public EngineSubsystem, public RenderPass, public PointerEventConsumer {
 public:
  static constexpr int kRenderPassOrder = 100;
  static constexpr int kPointerPriority = 100;

  // The engine's UI system; made on first use and owned by the engine.
  static UiSystem& Of(Engine& engine);
  ~UiSystem() override;

  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

  // Pointer input in screen pixels. Each answers whether the UI took it; a press that began on
  // a widget keeps the pointer until release, so its moves and release are taken too.
  bool PointerDown(Vec2 screenPixels);
  bool PointerMove(Vec2 screenPixels);
  bool PointerUp(Vec2 screenPixels);
  bool IsPointerCaptured() const { return pressed_; }
  // Drag starts once the pointer has moved this many pixels from the press.
  static constexpr float kDragThresholdPixels = 10.0f;

  // The topmost raycast target under a screen point; null over nothing.
  Graphic* Raycast(Vec2 screenPixels) const;
  // Root canvases (not nested in another) that are active, in draw order.
  std::vector<Canvas*> CanvasesInDrawOrder() const;

  // One graphic to draw: the product of the canvas groups' alphas above it, whether input stops
  // at it, and the viewport that cuts it (canvas units, and on screen).
  struct DrawItem {
    Graphic* graphic;
    float groupAlpha;
    bool blocksInput;
    std::optional<Rect> clip;
    std::optional<Rect> screenClip;
  };
  // Draws every canvas now.
  void Paint(UiPainter& painter);
  // What the render pass keeps between frames: laid-out text and glyphs, pictures' uploads.
  const text::TextRenderer& Text() const { return *text_; }
  const PictureUploads& Pictures() const { return *pictures_; }
  // The painter used in the render phase; none draws nothing.
  void SetPainter(UiPainter* painter) { painter_ = painter; }
  // The release of pictures nothing shows any more: ends at the first update after a frame has
  // been drawn and ended since the call, and by then that frame has freed the upload of every
  // picture it did not draw (destroyed, replaced or hidden). Await it after destroying a picture
  // to be sure that its texture is gone too.
  Task<> ReleaseUnusedPictures();

  void OnInput() override;
  void OnLateUpdate() override;
  void OnRender() override;
  void OnEndOfFrame() override { ++framesEnded_; }
  void Render(RenderContext& context) override;
  bool ConsumePointerEvent(PointerPhase phase, const PointerEvent& event) override;

  // Clicks the button on the object of that name, as a scripted tap would.
  bool ClickNamed(std::string_view objectName, std::string& error);

 private:
  explicit UiSystem(Engine& engine);
  // Hooks into the pointer input and render system that exist now.
  void Attach();

  std::vector<DrawItem> CollectDrawList() const;
  PointerData MakeData(Vec2 screenPixels, Component* target) const;

  Engine& engine_;
  Vec2 screenSize_{540.0f, 960.0f};
  UiPainter* painter_ = nullptr;
  PointerInput* input_ = nullptr;
  RenderSystem* render_ = nullptr;
  std::unique_ptr<text::TextRenderer> text_;
  std::unique_ptr<PictureUploads> pictures_;
  // The texture cache (one per device) that the glyphs and uploads were made through.
  const TextureCache* madeWith_ = nullptr;

  std::uint64_t framesEnded_ = 0;
  bool pressed_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  Vec2 pressScreen_{};
  Vec2 pressCanvas_{};
  Handle<Component> pressTarget_;
  Handle<Component> clickTarget_;
  Handle<Component> dragTarget_;
};

}  // namespace engine::ui
