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
  for (const GameObject* o = &Owner(); o != nullptr; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

RectTransform::Frame RectTransform::ComputeFrame() const {
  const Vec3 s3 = Owner().GetTransform().LocalScale();
  const Vec2 ownScale{s3.x, s3.y};
  if (const auto* canvas = Owner().GetComponent<Canvas>(); canvas != nullptr && ParentRect() == nullptr) {
    // A canvas fills the screen whatever its own anchors say.
    const Vec2 size = canvas->CanvasSize();
    return Frame{{size.x * pivot_.x, size.y * pivot_.y}, {1.0f, 1.0f},
                 Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y}};
  }
  Frame parent{{0.0f, 0.0f}, {1.0f, 1.0f}, Rect{}};
  if (RectTransform* p = ParentRect()) {
    parent = p->ComputeFrame();
  } else if (Canvas* c = RootCanvas()) {
    const Vec2 size = c->CanvasSize();
    parent = Frame{{0.0f, 0.0f}, {1.0f, 1.0f}, Rect{0.0f, 0.0f, size.x, size.y}};
  }
  const Rect& pl = parent.local;
  const Vec2 aMin{pl.x + anchorMin_.x * pl.width, pl.y + anchorMin_.y * pl.height};
  const Vec2 aMax{pl.x + anchorMax_.x * pl.width, pl.y + anchorMax_.y * pl.height};
  const Vec2 size{aMax.x - aMin.x + sizeDelta_.x, aMax.y - aMin.y + sizeDelta_.y};
  // The anchor reference point: the anchors' rectangle shrunk or grown by the size delta about the pivot.
  const Vec2 pivotInParent{aMin.x + (aMax.x - aMin.x) * pivot_.x + anchoredPosition_.x,
                           aMin.y + (aMax.y - aMin.y) * pivot_.y + anchoredPosition_.y};
  Frame f;
  f.origin = {parent.origin.x + parent.scale.x * pivotInParent.x, parent.origin.y + parent.scale.y * pivotInParent.y};
  f.scale = {parent.scale.x * ownScale.x, parent.scale.y * ownScale.y};
  f.local = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  return f;
}

Vec2 RectTransform::RectSize() const { return ComputeFrame().local.Size(); }

void RectTransform::SetRectSize(Vec2 size) {
  const Vec2 current = RectSize();
  sizeDelta_ = {sizeDelta_.x + (size.x - current.x), sizeDelta_.y + (size.y - current.y)};
}

Rect RectTransform::LocalRect() const { return ComputeFrame().local; }

Vec2 RectTransform::CanvasScale() const { return ComputeFrame().scale; }

Rect RectTransform::CanvasRect() const {
  const Frame f = ComputeFrame();
  Vec2 a{f.origin.x + f.scale.x * f.local.x, f.origin.y + f.scale.y * f.local.y};
  Vec2 b{f.origin.x + f.scale.x * (f.local.x + f.local.width), f.origin.y + f.scale.y * (f.local.y + f.local.height)};
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
  return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace engine::ui
