#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "engine/input/PointerInput.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/SdlUiPainter.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {
namespace {

template <typename Pred>
Component* FindHandler(GameObject* start, Pred takes) {
  for (GameObject* o = start; o != nullptr; o = o->Parent()) {
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      Component* c = o->ComponentAt(i);
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c); h != nullptr && takes(*h)) return c;
    }
  }
  return nullptr;
}

PointerHandler* AsHandler(const Handle<Component>& handle) {
  Component* c = handle.Get();
  return c != nullptr ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

void CollectObject(GameObject* o, float alpha, std::vector<Graphic*>& graphics, std::vector<float>& alphas) {
  if (!o->ActiveInHierarchy()) return;
  if (auto* group = o->GetComponent<CanvasGroup>()) alpha *= group->Alpha();
  for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
    if (auto* g = dynamic_cast<Graphic*>(o->ComponentAt(i)); g != nullptr && g->IsActiveAndEnabled()) {
      graphics.push_back(g);
      alphas.push_back(alpha);
    }
  }
  for (std::size_t i = 0; i < o->ChildCount(); ++i) CollectObject(o->Child(i), alpha, graphics, alphas);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), text_(std::make_unique<text::TextRenderer>()) {}

UiSystem::~UiSystem() {
  // The input and render systems take themselves out of the engine when they go, so finding
  // them still there means they are alive.
  PointerInput* input = engine_.FindSubsystem<PointerInput>();
  if (input != nullptr && input == input_) {
    input->RemoveConsumer(this);
    input->SetNamedClickHandler({});
  }
  RenderSystem* render = engine_.FindSubsystem<RenderSystem>();
  const bool rendererAlive = render != nullptr && render == render_ && render->Device() != nullptr &&
                             render->Device()->Renderer() == textRenderer_;
  if (render != nullptr && render == render_) render->RemovePass(this);
  // Text textures of a renderer that has gone went with it.
  if (!rendererAlive) text_->Forget();
}

UiSystem& UiSystem::Of(Engine& engine) {
  if (auto* existing = engine.FindSubsystem<UiSystem>()) return *existing;
  UiSystem& ui = engine.AdoptSubsystem(std::unique_ptr<UiSystem>(new UiSystem(engine)));
  ui.Attach();
  return ui;
}

void UiSystem::Attach() {
  if (PointerInput* input = engine_.FindSubsystem<PointerInput>(); input != nullptr && input != input_) {
    input_ = input;
    input->AddConsumer(this, kPointerPriority);
    input->SetNamedClickHandler(
        [this](std::string_view name, std::string& error) { return ClickNamed(name, error); });
  }
  if (RenderSystem* render = engine_.FindSubsystem<RenderSystem>(); render != nullptr && render != render_) {
    render_ = render;
    render->AddPass(this, kRenderPassOrder);
    if (RenderDevice* device = render->Device())
      screenSize_ = {static_cast<float>(device->ReferenceWidth()), static_cast<float>(device->ReferenceHeight())};
  }
}

void UiSystem::OnInput() { Attach(); }

bool UiSystem::ConsumePointerEvent(PointerPhase phase, const PointerEvent& event) {
  switch (phase) {
    case PointerPhase::Down:
      return PointerDown(event.position);
    case PointerPhase::Move:
      return PointerMove(event.position);
    case PointerPhase::Up:
      return PointerUp(event.position);
  }
  return false;
}

bool UiSystem::ClickNamed(std::string_view objectName, std::string& error) {
  GameObject* o = engine_.FindObject(objectName);
  if (o == nullptr) {
    error = "no object named " + std::string(objectName);
    return false;
  }
  auto* button = o->GetComponent<Button>();
  if (button == nullptr) {
    error = o->Path() + " has no button";
    return false;
  }
  if (!button->IsUsable()) {
    error = o->Path() + " is not interactable or not active";
    return false;
  }
  button->Press();
  return true;
}

void UiSystem::Render(RenderContext& context) {
  screenSize_ = {static_cast<float>(context.device.ReferenceWidth()),
                 static_cast<float>(context.device.ReferenceHeight())};
  if (textRenderer_ != context.renderer) {
    if (textRenderer_ != nullptr) text_->Forget();
    textRenderer_ = context.renderer;
  }
  SdlUiPainter painter(context, *text_);
  Paint(painter);
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine_.FindComponents<Canvas>()) {
    bool nested = false;
    for (GameObject* p = c->Owner().Parent(); p != nullptr && !nested; p = p->Parent())
      nested = p->GetComponent<Canvas>() != nullptr;
    if (!nested) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
  return roots;
}

std::vector<UiSystem::DrawItem> UiSystem::CollectDrawList() const {
  std::vector<Graphic*> graphics;
  std::vector<float> alphas;
  for (Canvas* c : CanvasesInDrawOrder()) CollectObject(&c->Owner(), 1.0f, graphics, alphas);
  std::vector<DrawItem> items;
  items.reserve(graphics.size());
  for (std::size_t i = 0; i < graphics.size(); ++i) items.push_back({graphics[i], alphas[i]});
  return items;
}

Graphic* UiSystem::Raycast(Vec2 screenPixels) const {
  const auto items = CollectDrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->RaycastTarget()) continue;
    RectTransform* rt = g->Rect();
    if (rt == nullptr) continue;
    Canvas* canvas = rt->RootCanvas();
    if (canvas == nullptr) continue;
    // Alpha does not matter here: a faded panel still blocks.
    if (rt->CanvasRect().Contains(canvas->ScreenToCanvas(screenPixels))) return g;
  }
  return nullptr;
}

PointerData UiSystem::MakeData(Vec2 screenPixels, Component* target) const {
  PointerData d;
  d.screen = screenPixels;
  Canvas* canvas = nullptr;
  if (target != nullptr)
    if (auto* rt = target->Owner().GetComponentInParent<RectTransform>(true)) canvas = rt->RootCanvas();
  d.canvas = canvas != nullptr ? canvas->ScreenToCanvas(screenPixels) : screenPixels;
  d.pressCanvas = pressCanvas_;
  return d;
}

bool UiSystem::PointerDown(Vec2 screenPixels) {
  Graphic* hit = Raycast(screenPixels);
  if (hit == nullptr) return false;
  pressed_ = true;
  dragging_ = false;
  pressScreen_ = screenPixels;
  GameObject* start = &hit->Owner();
  Component* press = FindHandler(start, [](const PointerHandler& h) { return h.TakesPress() || h.TakesClick(); });
  Component* click = FindHandler(start, [](const PointerHandler& h) { return h.TakesClick(); });
  Component* drag = FindHandler(start, [](const PointerHandler& h) { return h.TakesDrag(); });
  pressTarget_ = press;
  clickTarget_ = (press != nullptr && press == click) ? click : nullptr;
  dragTarget_ = drag;
  eligibleForClick_ = clickTarget_.IsAlive();
  if (auto* rt = hit->Rect(); rt != nullptr && rt->RootCanvas() != nullptr)
    pressCanvas_ = rt->RootCanvas()->ScreenToCanvas(screenPixels);
  if (PointerHandler* h = AsHandler(pressTarget_)) h->OnPointerDown(MakeData(screenPixels, pressTarget_.Get()));
  return true;
}

bool UiSystem::PointerMove(Vec2 screenPixels) {
  if (!pressed_) return false;
  if (!dragging_ && dragTarget_.IsAlive() && Distance(screenPixels, pressScreen_) >= kDragThresholdPixels) {
    dragging_ = true;
    if (PointerHandler* h = AsHandler(dragTarget_)) h->OnBeginDrag(MakeData(pressScreen_, dragTarget_.Get()));
    // A drag cancels the click; the press itself goes on, and its target sees the pointer lift
    // when it really does (a snapping list waits for that moment).
    eligibleForClick_ = false;
  }
  if (dragging_)
    if (PointerHandler* h = AsHandler(dragTarget_)) h->OnDrag(MakeData(screenPixels, dragTarget_.Get()));
  return true;
}

bool UiSystem::PointerUp(Vec2 screenPixels) {
  if (!pressed_) return false;
  pressed_ = false;
  if (PointerHandler* h = AsHandler(pressTarget_)) h->OnPointerUp(MakeData(screenPixels, pressTarget_.Get()));
  if (eligibleForClick_ && clickTarget_.IsAlive()) {
    // The click goes through only when the release lands on the same widget.
    Graphic* hit = Raycast(screenPixels);
    Component* under =
        hit != nullptr ? FindHandler(&hit->Owner(), [](const PointerHandler& h) { return h.TakesClick(); }) : nullptr;
    if (under == clickTarget_.Get())
      if (PointerHandler* h = AsHandler(clickTarget_)) h->OnPointerClick(MakeData(screenPixels, clickTarget_.Get()));
  }
  if (dragging_)
    if (PointerHandler* h = AsHandler(dragTarget_)) h->OnEndDrag(MakeData(screenPixels, dragTarget_.Get()));
  dragging_ = false;
  pressTarget_.Reset();
  clickTarget_.Reset();
  dragTarget_.Reset();
  return true;
}

void UiSystem::OnLateUpdate() {
  for (AspectRatioFitter* f : engine_.FindComponents<AspectRatioFitter>()) f->Apply();
}

void UiSystem::Paint(UiPainter& painter) {
  for (const DrawItem& item : CollectDrawList()) item.graphic->Draw(painter, item.groupAlpha);
}

void UiSystem::OnRender() {
  if (painter_ != nullptr) Paint(*painter_);
}

}  // namespace engine::ui
