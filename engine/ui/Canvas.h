#pragma once
// Root of a UI tree, drawn in screen space over the world. Its rectangle is the screen in canvas
// units: the screen is scaled from a portrait reference resolution, matching width and height by
// a blend factor (0 = match width, 1 = match height). Higher sort orders draw later and are hit
// first.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  static constexpr Vec2 kDefaultReferenceResolution{1080.0f, 1920.0f};

  Vec2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = match < 0.0f ? 0.0f : (match > 1.0f ? 1.0f : match); }
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  // Screen pixels per canvas unit for the current screen size.
  float ScaleFactor() const;
  // The canvas rectangle size in canvas units.
  Vec2 CanvasSize() const;
  // Screen size in pixels; the UI system keeps it in step with the render target.
  Vec2 ScreenSize() const;

  // Screen pixels (origin top-left, y down) to canvas units (origin bottom-left, y up), and back.
  Vec2 ScreenToCanvas(Vec2 screenPixels) const;
  Vec2 CanvasToScreen(Vec2 canvasPoint) const;

 private:
  // The engine's UI system once found: it lives as long as the engine, longer than any canvas,
  // and every layout question comes through here.
  mutable class UiSystem* ui_ = nullptr;
  Vec2 referenceResolution_ = kDefaultReferenceResolution;
  float match_ = 0.0f;
  int sortOrder_ = 0;
};

}  // namespace engine::ui
