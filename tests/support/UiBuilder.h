#pragma once
// Small helpers that build UI trees for tests: a canvas at the reference resolution, rectangles,
// images, buttons and sliders, placed by anchors in canvas units (y up).

#include <string>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace testsupport {

// Screen and canvas of the same size (1080x1920), so screen pixels are canvas units flipped in y.
inline engine::GameObject* MakeCanvas(engine::Engine& e, const std::string& name = "Canvas", int sortOrder = 0) {
  engine::ui::UiSystem::Of(e).SetScreenSize({1080.0f, 1920.0f});
  engine::GameObject* o = e.CreateObject(name);
  o->AddComponent<engine::ui::RectTransform>();
  o->AddComponent<engine::ui::Canvas>()->SetSortOrder(sortOrder);
  return o;
}

// A rectangle centred at (x, y) canvas units of the parent's bottom-left corner, w x h in size.
inline engine::GameObject* MakeRect(engine::Engine& e, engine::GameObject* parent, const std::string& name, float x,
                                    float y, float w, float h) {
  engine::GameObject* o = e.CreateObject(name, parent);
  auto* rt = o->AddComponent<engine::ui::RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetAnchoredPosition({x, y});
  rt->SetSizeDelta({w, h});
  return o;
}

inline engine::GameObject* MakeFullScreen(engine::Engine& e, engine::GameObject* parent, const std::string& name) {
  engine::GameObject* o = e.CreateObject(name, parent);
  o->AddComponent<engine::ui::RectTransform>()->Stretch();
  return o;
}

inline engine::ui::Image* AddImage(engine::GameObject* o, engine::Color color = {1, 1, 1, 1}) {
  auto* image = o->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  return image;
}

inline engine::ui::Button* MakeButton(engine::Engine& e, engine::GameObject* parent, const std::string& name, float x,
                                      float y, float w = 200, float h = 100) {
  engine::GameObject* o = MakeRect(e, parent, name, x, y, w, h);
  AddImage(o);
  return o->AddComponent<engine::ui::Button>();
}

// Screen pixels of a canvas point on the 1080x1920 test screen.
inline engine::Vec2 Screen(float canvasX, float canvasY) { return {canvasX, 1920.0f - canvasY}; }

inline void Click(engine::Engine& e, engine::Vec2 screen) {
  auto& ui = engine::ui::UiSystem::Of(e);
  ui.PointerDown(screen);
  ui.PointerUp(screen);
}

}  // namespace testsupport
