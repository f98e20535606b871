/*
 * Draws the UI and routes the pointer, both from the same walk over the canvases. CollectObject
 * lists the graphics with the alpha, input blocking and clip they inherit; Paint draws that list
 * forwards and Raycast searches it backwards, so what is drawn on top is hit first. A pointer down
 * picks the targets for press, click and drag, and the moves and the release that follow go to
 * those targets wherever the pointer is by then. Attach hooks the system into input and rendering,
 * and the destructor unhooks it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/input/PointerInput.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeviceUiPainter.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PictureUploads.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {
namespace {

// Climbs from the start object towards the root and returns the first enabled component that
// accepts, so the nearest handler wins. This is how a press on a label inside a button reaches the
// button.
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

// Targets are held as handles between pointer events because a handler may destroy them. Callers
// get null for one that is gone and skip the call.
PointerHandler* AsHandler(const Handle<Component>& handle) {
  Component* c = handle.Get();
  return c != nullptr ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

// Sharing more than an edge.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet get a size of zero: 0..10 and 20..30 give x0 20 and x1 10, and the
  // width of -10 is raised to 0.
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What holds for an object from the objects above it.
struct Inherited {
  float alpha = 1.0f;
  bool blocksInput = true;
  std::optional<Rect> clip;  // canvas units
};

struct Walk {
  const Canvas* canvas;
  std::vector<UiSystem::DrawItem>& items;
  // Viewports of the scroll areas above that are not the scroll area's own object: they clip
  // what lies under them once the walk reaches them.
  std::vector<const GameObject*> viewports;
};

// Canvas y runs up and screen y runs down, so the rectangle's top edge becomes its screen y. On a
// screen 1080 high at scale 2, y 100 with height 50 gives 1080 - 150 * 2 = 780.
Rect ToScreen(const Canvas& canvas, const Rect& r) {
  const float s = canvas.ScaleFactor();
  const Vec2 screen = canvas.ScreenSize();
  return Rect{r.x * s, screen.y - (r.y + r.height) * s, r.width * s, r.height * s};
}

// Inherited state comes by value, so what an object changes reaches its children but not its
// siblings. The walk is shared by reference and has to be restored before returning.
void CollectObject(GameObject* o, Inherited up, Walk& walk) {
  if (!o->ActiveInHierarchy()) return;
  bool clipsChildren = std::find(walk.viewports.begin(), walk.viewports.end(), o) != walk.viewports.end();
  std::size_t viewportsAdded = 0;
  // Groups and clips are gathered before any graphic is listed, so a canvas group affects the
  // graphics on its own object whatever the order of the components.
  for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
    Component* c = o->ComponentAt(i);
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
      // Nested groups multiply: 0.5 inside 0.5 shows at 0.25.
      up.alpha *= group->Alpha();
      up.blocksInput = up.blocksInput && group->BlocksRaycasts();
    } else if (dynamic_cast<RectMask*>(c) != nullptr) {
      clipsChildren = true;
    } else if (auto* scroll = dynamic_cast<ScrollRect*>(c)) {
      if (RectTransform* view = scroll->Viewport(); view != nullptr) {
        if (&view->Owner() == o) {
          clipsChildren = true;
        } else {
          // The viewport is another object, so it is only noted here and starts to clip when the
          // walk comes to it below this one.
          walk.viewports.push_back(&view->Owner());
          ++viewportsAdded;
        }
      }
    }
  }
  for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
    auto* g = dynamic_cast<Graphic*>(o->ComponentAt(i));
    if (g == nullptr || !g->IsActiveAndEnabled()) continue;
    // Wholly outside its clip: not drawn, not hit.
    if (up.clip)
      if (RectTransform* rt = g->Rect(); rt != nullptr && !Overlaps(rt->CanvasRect(), *up.clip)) continue;
    UiSystem::DrawItem item{g, up.alpha, up.blocksInput, up.clip, std::nullopt};
    if (up.clip) item.screenClip = ToScreen(*walk.canvas, *up.clip);
    walk.items.push_back(item);
  }
  // The clip is narrowed only after the object's own graphics are listed: a mask cuts its
  // children, while its own background is cut just by the clips above.
  if (clipsChildren)
    if (auto* rt = o->GetComponent<RectTransform>()) {
      const Rect own = rt->CanvasRect();
      up.clip = up.clip ? Intersect(*up.clip, own) : own;
    }
  for (std::size_t i = 0; i < o->ChildCount(); ++i) CollectObject(o->Child(i), up, walk);
  // Takes back the viewports this object added, so they do not stay for its siblings.
  walk.viewports.resize(walk.viewports.size() - viewportsAdded);
}

}  // namespace

UiSystem::UiSystem(Engine& engine)
    : engine_(engine), text_(std::make_unique<text::TextRenderer>()), pictures_(std::make_unique<PictureUploads>()) {}

UiSystem::~UiSystem() {
  // The input and render systems take themselves out of the engine when they go, so finding
  // them still there means they are alive.
  PointerInput* input = engine_.FindSubsystem<PointerInput>();
  if (input != nullptr && input == input_) {
    input->RemoveConsumer(this);
    input->SetNamedClickHandler({});
  }
  RenderSystem* render = engine_.FindSubsystem<RenderSystem>();
  // The texture cache's address tells whether the renderer that made the kept textures is still
  // the current one.
  const bool rendererAlive =
      render != nullptr && render == render_ && render->Device() != nullptr && &render->Device()->Textures() == madeWith_;
  if (render != nullptr && render == render_) render->RemovePass(this);
  // Textures of a renderer that has gone went with it.
  if (!rendererAlive) {
    text_->Forget();
    pictures_->Forget();
  }
}

// Attach runs after the system has been handed to the engine, so input and rendering get a pointer
// to an object the engine already owns.
UiSystem& UiSystem::Of(Engine& engine) {
  if (auto* existing = engine.FindSubsystem<UiSystem>()) return *existing;
  UiSystem& ui = engine.AdoptSubsystem(std::unique_ptr<UiSystem>(new UiSystem(engine)));
  ui.Attach();
  return ui;
}

// Runs on every input step, so a subsystem added or replaced later is picked up too. Comparing
// with the stored pointers keeps the system from registering twice with the same one.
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

// Presses a button by its object's name without a raycast, so a button covered by something else
// can still be pressed. Failures are explained in error.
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
  // Another texture cache means another renderer, and what was made with the old one must not be
  // used. On the first frame there is nothing to forget.
  if (madeWith_ != &context.textures) {
    if (madeWith_ != nullptr) {
      text_->Forget();
      pictures_->Forget();
    }
    madeWith_ = &context.textures;
  }
  {
    // The inner block ends the painter's life before the uploads are told that the frame is over.
    DeviceUiPainter painter(context, *text_, *pictures_);
    Paint(painter);
  }
  pictures_->EndFrame();
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine_.FindComponents<Canvas>()) {
    bool nested = false;
    // A canvas under another one is left out, because the walk from the outer canvas already
    // reaches its graphics and they would be listed twice.
    for (GameObject* p = c->Owner().Parent(); p != nullptr && !nested; p = p->Parent())
      nested = p->GetComponent<Canvas>() != nullptr;
    if (!nested) roots.push_back(c);
  }
  // A stable sort keeps canvases of equal sort order in the order they were found, so their
  // layering does not flicker between frames.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
  return roots;
}

std::vector<UiSystem::DrawItem> UiSystem::CollectDrawList() const {
  std::vector<DrawItem> items;
  for (Canvas* c : CanvasesInDrawOrder()) {
    Walk walk{c, items, {}};
    CollectObject(&c->Owner(), Inherited{}, walk);
  }
  return items;
}

// Builds a fresh draw list on each call, so the hit matches the scene as it is now and not as it
// was last drawn.
Graphic* UiSystem::Raycast(Vec2 screenPixels) const {
  const auto items = CollectDrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->RaycastTarget() || !it->blocksInput) continue;
    RectTransform* rt = g->Rect();
    if (rt == nullptr) continue;
    Canvas* canvas = rt->RootCanvas();
    if (canvas == nullptr) continue;
    // Alpha does not matter here: a faded panel still blocks.
    const Vec2 p = canvas->ScreenToCanvas(screenPixels);
    // The list still holds graphics that are partly clipped, and only their visible part may be
    // hit.
    if (it->clip && !it->clip->Contains(p)) continue;
    if (rt->CanvasRect().Contains(p)) return g;
  }
  return nullptr;
}

PointerData UiSystem::MakeData(Vec2 screenPixels, Component* target) const {
  PointerData d;
  d.screen = screenPixels;
  Canvas* canvas = nullptr;
  if (target != nullptr)
    if (auto* rt = target->Owner().GetComponentInParent<RectTransform>(true)) canvas = rt->RootCanvas();
  // Without a target on a canvas, the screen position stands in for the canvas position.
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
  // A handler that takes only clicks counts as a press target too, so it also gets the pointer
  // down and up.
  Component* press = FindHandler(start, [](const PointerHandler& h) { return h.TakesPress() || h.TakesClick(); });
  Component* click = FindHandler(start, [](const PointerHandler& h) { return h.TakesClick(); });
  Component* drag = FindHandler(start, [](const PointerHandler& h) { return h.TakesDrag(); });
  pressTarget_ = press;
  // A click needs the nearest press handler to be the click handler as well. A slider inside a
  // button takes the press, and the button gets no click from it.
  clickTarget_ = (press != nullptr && press == click) ? click : nullptr;
  dragTarget_ = drag;
  eligibleForClick_ = clickTarget_.IsAlive();
  // Set before the handler is called, because MakeData copies the press position into what the
  // handler receives.
  if (auto* rt = hit->Rect(); rt != nullptr && rt->RootCanvas() != nullptr)
    pressCanvas_ = rt->RootCanvas()->ScreenToCanvas(screenPixels);
  if (PointerHandler* h = AsHandler(pressTarget_)) h->OnPointerDown(MakeData(screenPixels, pressTarget_.Get()));
  return true;
}

bool UiSystem::PointerMove(Vec2 screenPixels) {
  if (!pressed_) return false;
  if (!dragging_ && dragTarget_.IsAlive() && Distance(screenPixels, pressScreen_) >= kDragThresholdPixels) {
    dragging_ = true;
    // The drag begins at the press position and the same move then sends OnDrag with the current
    // one, so the distance covered before the threshold is not lost.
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
  // Cleared before any handler runs, so the press already counts as over inside them. The order is
  // pointer up, then click, then end of drag.
  pressed_ = false;
  if (PointerHandler* h = AsHandler(pressTarget_)) h->OnPointerUp(MakeData(screenPixels, pressTarget_.Get()));
  if (eligibleForClick_ && clickTarget_.IsAlive()) {
    // The click goes through only when the release lands on the same widget.
    Graphic* hit = Raycast(screenPixels);
    Component* under =
        hit != nullptr ? FindHandler(&hit->Owner(), [](const PointerHandler& h) { return h.TakesClick(); }) : nullptr;
    // The handles are checked again here, since the pointer-up handler may have destroyed the
    // widget.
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
  // Runs late in the frame, after ordinary updates may have resized the rectangles being fitted.
  for (AspectRatioFitter* f : engine_.FindComponents<AspectRatioFitter>()) f->Apply();
}

void UiSystem::Paint(UiPainter& painter) {
  std::optional<Rect> clip;
  for (const DrawItem& item : CollectDrawList()) {
    // The clip is passed on only when it differs from the last item's, so a run of rows in one
    // viewport sets it once.
    if (item.screenClip != clip) {
      clip = item.screenClip;
      painter.SetClip(clip);
    }
    item.graphic->Draw(painter, item.groupAlpha);
  }
  // Leaves the painter uncut for whoever draws next.
  if (clip) painter.SetClip(std::nullopt);
}

Task<> UiSystem::ReleaseUnusedPictures() {
  // The UI system lives as long as the engine, and routines end with it, so `this` stays good.
  const std::uint64_t start = framesEnded_;
  while (framesEnded_ == start) {
    DelayAwaiter frame = NextFrame();
    co_await frame;
  }
}

void UiSystem::OnRender() {
  if (painter_ != nullptr) Paint(*painter_);
}

}  // namespace engine::ui
