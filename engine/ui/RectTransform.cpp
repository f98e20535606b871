/*
 * Works out rectangles by recursion: ComputeFrame asks ParentFrame, which asks the nearest
 * RectTransform above, until a canvas or the top of the hierarchy ends the chain. Nothing is
 * cached, so a query walks the chain anew and sees the latest anchors, scales and canvas size. The
 * size, scale and rectangle getters read parts of that one frame, and SetParent runs the same
 * formulas backward to hold a rectangle in place.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform* RectTransform::ParentRect() const {
  for (GameObject* o = Owner().Parent(); o != nullptr; o = o->Parent())
    if (auto* r = o->GetComponent<RectTransform>()) return r;
  return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  // Goes on past the first canvas found, so the topmost one wins over nested ones.
  for (const GameObject* o = &Owner(); o != nullptr; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

RectTransform::Frame RectTransform::ComputeFrame() const {
  const Vec3 s3 = Owner().GetTransform().LocalScale();
  const Vec2 ownScale{s3.x, s3.y};
  // Only a canvas with no rectangle above it fills the screen; a nested one is laid out by its
  // anchors like any other object.
  if (const auto* canvas = Owner().GetComponent<Canvas>(); canvas != nullptr && ParentRect() == nullptr) {
    // A canvas fills the screen whatever its own anchors say.
    const Vec2 size = canvas->CanvasSize();
    return Frame{{size.x * pivot_.x, size.y * pivot_.y}, {1.0f, 1.0f},
                 Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y}};
  }
  const Frame parent = ParentFrame();
  const Rect& pl = parent.local;
  const Vec2 aMin{pl.x + anchorMin_.x * pl.width, pl.y + anchorMin_.y * pl.height};
  const Vec2 aMax{pl.x + anchorMax_.x * pl.width, pl.y + anchorMax_.y * pl.height};
  // For a parent with local x -100 and width 200, anchors 0.25 and 0.75 lie at -50 and 50; a size
  // delta of 20 makes the width 120.
  const Vec2 size{aMax.x - aMin.x + sizeDelta_.x, aMax.y - aMin.y + sizeDelta_.y};
  // The anchor reference point: the anchors' rectangle shrunk or grown by the size delta about the pivot.
  const Vec2 pivotInParent{aMin.x + (aMax.x - aMin.x) * pivot_.x + anchoredPosition_.x,
                           aMin.y + (aMax.y - aMin.y) * pivot_.y + anchoredPosition_.y};
  Frame f;
  f.origin = {parent.origin.x + parent.scale.x * pivotInParent.x, parent.origin.y + parent.scale.y * pivotInParent.y};
  // The own scale enters here but not in the origin, so scaling leaves the pivot where it is.
  f.scale = {parent.scale.x * ownScale.x, parent.scale.y * ownScale.y};
  f.local = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  return f;
}

RectTransform::Frame RectTransform::ParentFrame() const {
  if (RectTransform* p = ParentRect()) return p->ComputeFrame();
  if (Canvas* c = RootCanvas()) {
    const Vec2 size = c->CanvasSize();
    return Frame{{0.0f, 0.0f}, {1.0f, 1.0f}, Rect{0.0f, 0.0f, size.x, size.y}};
  }
  // With an empty parent rectangle the anchors add nothing, and the size is the size delta alone.
  return Frame{{0.0f, 0.0f}, {1.0f, 1.0f}, Rect{}};
}

bool RectTransform::SetParent(GameObject* parent, bool keepPlace) {
  // Must be taken before the move, because afterwards the frame is computed from the new parent.
  const Frame before = ComputeFrame();
  if (!Owner().SetParent(parent, keepPlace)) return false;
  if (!keepPlace) return true;
  const Frame p = ParentFrame();
  // The same scale on the canvas: the own scale against the new chain of rectangles above.
  Transform& t = Owner().GetTransform();
  const Vec3 own = t.LocalScale();
  auto divide = [](float a, float b, float fallback) { return b != 0.0f ? a / b : fallback; };
  // A canvas scale of 2 under a parent scale of 0.5 needs an own scale of 4. Under a parent scale
  // of 0 no value would do, so the own one stays.
  t.SetLocalScale({divide(before.scale.x, p.scale.x, own.x), divide(before.scale.y, p.scale.y, own.y), own.z});
  const Rect& pl = p.local;
  const Vec2 aMin{pl.x + anchorMin_.x * pl.width, pl.y + anchorMin_.y * pl.height};
  const Vec2 aMax{pl.x + anchorMax_.x * pl.width, pl.y + anchorMax_.y * pl.height};
  // Same size in its own units, so the same size on screen once its scale is the same.
  sizeDelta_ = {before.local.width - (aMax.x - aMin.x), before.local.height - (aMax.y - aMin.y)};
  // The pivot lands where it was: from the canvas point back into the parent's units.
  auto back = [](float canvas, float origin, float scale) { return scale != 0.0f ? (canvas - origin) / scale : 0.0f; };
  const Vec2 pivotInParent{back(before.origin.x, p.origin.x, p.scale.x), back(before.origin.y, p.origin.y, p.scale.y)};
  anchoredPosition_ = {pivotInParent.x - (aMin.x + (aMax.x - aMin.x) * pivot_.x),
                       pivotInParent.y - (aMin.y + (aMax.y - aMin.y) * pivot_.y)};
  return true;
}

Vec2 RectTransform::RectSize() const { return ComputeFrame().local.Size(); }

void RectTransform::SetRectSize(Vec2 size) {
  const Vec2 current = RectSize();
  // Only the difference goes into the delta: with an anchor span of 100 and a delta of 20, asking
  // for 150 gives 20 + (150 - 120) = 50.
  sizeDelta_ = {sizeDelta_.x + (size.x - current.x), sizeDelta_.y + (size.y - current.y)};
}

Rect RectTransform::LocalRect() const { return ComputeFrame().local; }

Vec2 RectTransform::CanvasScale() const { return ComputeFrame().scale; }

Rect RectTransform::CanvasRect() const {
  const Frame f = ComputeFrame();
  Vec2 a{f.origin.x + f.scale.x * f.local.x, f.origin.y + f.scale.y * f.local.y};
  Vec2 b{f.origin.x + f.scale.x * (f.local.x + f.local.width), f.origin.y + f.scale.y * (f.local.y + f.local.height)};
  // A negative scale swaps the corners; putting them in order keeps width and height from going
  // negative.
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
  return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace engine::ui
