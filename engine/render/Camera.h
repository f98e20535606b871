#pragma once
// The orthographic world camera. The view is portrait: the reference area (540x960 reference
// pixels by default) shows 2 x OrthographicSize world units from bottom to top (10 by default),
// centred on the camera object's position; world y points up, screen y points down. The camera
// object's rotation and scale are not applied.
//
// "Screen" here always means reference pixels, as the pointer reports them; the letterbox of the
// render device maps them to the window.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
 public:
  // Half the view height in world units.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight);
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  // The screen the camera maps to, in reference pixels.
  void SetReferenceSize(int widthPx, int heightPx);
  int ReferenceWidth() const { return referenceWidth_; }
  int ReferenceHeight() const { return referenceHeight_; }

  // Reference pixels per world unit.
  float PixelsPerUnit() const;
  // Screen (reference pixels) to world; z is 0.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  // World to screen (reference pixels); z is ignored.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec2 WorldToScreenPoint(Vec2 world) const { return WorldToScreenPoint(Vec3(world)); }
  // The world rectangle in view: min corner and size.
  Vec2 ViewMin() const;
  Vec2 ViewSize() const;

  // The first live camera of the running engine (or of that engine), or null.
  static Camera* Main();
  static Camera* Main(const Engine& engine);

 private:
  float orthographicSize_ = 5.0f;
  Color backgroundColor_{0.93f, 0.95f, 0.98f, 1.0f};
  int referenceWidth_ = 540;
  int referenceHeight_ = 960;
};

}  // namespace engine
