/*
 * Composes each frame from ordered passes and the engine's world renderers on one device.
 * Construction adds the object to the engine and destruction removes it; OnRender just forwards to
 * RenderFrame. Passes and screenshot requests collect in members until RenderFrame uses them: it
 * walks the passes in two parts around the world renderers, then saves screenshots before
 * presenting.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Vec2 RenderContext::ToScreen(Vec3 world) const {
  return camera != nullptr ? camera->WorldToScreenPoint(world) : world.XY();
}

float RenderContext::OutputPixelsPerUnit() const {
  return (camera != nullptr ? camera->PixelsPerUnit() : 1.0f) * outputScale;
}

RenderSystem::RenderSystem(Engine& engine, RenderDevice* device) : engine_(engine), device_(device) {
  engine_.AddSubsystem(this);
}

RenderSystem::~RenderSystem() { engine_.RemoveSubsystem(this); }

void RenderSystem::AddPass(RenderPass* pass, int order) {
  if (pass == nullptr) return;
  // Adding a pass again moves it: the old entry goes first, so a pass is listed once and queues
  // behind others of equal order.
  RemovePass(pass);
  passes_.push_back({pass, order, passSequence_++});
  std::stable_sort(passes_.begin(), passes_.end(), [](const PassEntry& a, const PassEntry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
}

void RenderSystem::RemovePass(RenderPass* pass) {
  std::erase_if(passes_, [pass](const PassEntry& e) { return e.pass == pass; });
}

void RenderSystem::RequestScreenshot(std::string path, std::function<void(bool)> done) {
  screenshots_.push_back({std::move(path), std::move(done)});
}

std::vector<Renderer2D*> RenderSystem::DrawOrder() const {
  std::vector<Renderer2D*> renderers = engine_.FindComponents<Renderer2D>();
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const Renderer2D* a, const Renderer2D* b) { return a->SortingOrder() < b->SortingOrder(); });
  return renderers;
}

void RenderSystem::OnRender() { RenderFrame(); }

void RenderSystem::RenderFrame() {
  // Without a device, pending screenshots are still answered, with false, and the frame is not
  // counted.
  if (device_ == nullptr) {
    std::vector<ScreenshotRequest> shots;
    shots.swap(screenshots_);
    for (const ScreenshotRequest& shot : shots) {
      Log::Error("Screenshot " + shot.path + ": there is no render device");
      if (shot.done) shot.done(false);
    }
    return;
  }
  const Camera* camera = Camera::Main(engine_);
  device_->BeginFrame(camera != nullptr ? camera->BackgroundColor() : Color{0.0f, 0.0f, 0.0f, 1.0f});
  RenderContext context{*device_, device_->Renderer(), device_->Textures(), camera, device_->OutputScale()};

  // Passes may remove themselves while drawing: walk a copy.
  const std::vector<PassEntry> passes = passes_;
  // Compares pointers only, so a pass removed and destroyed earlier in this frame is skipped
  // without being touched.
  const auto stillAdded = [this](const PassEntry& entry) {
    return std::any_of(passes_.begin(), passes_.end(), [&entry](const PassEntry& e) { return e.pass == entry.pass; });
  };
  // One iterator serves both loops: with orders -5, 0 and 3 the first stops at 0, the renderers
  // draw, and the second resumes there.
  auto it = passes.begin();
  for (; it != passes.end() && it->order < 0; ++it)
    if (stillAdded(*it)) it->pass->Render(context);
  for (Renderer2D* renderer : DrawOrder()) renderer->Draw(context);
  for (; it != passes.end(); ++it)
    if (stillAdded(*it)) it->pass->Render(context);

  std::vector<ScreenshotRequest> shots;
  // Emptying the member first lets a callback request another screenshot without disturbing this
  // loop; that request waits for the next frame.
  shots.swap(screenshots_);
  for (const ScreenshotRequest& shot : shots) {
    const bool written = device_->SavePng(shot.path);
    if (written) Log::Info("Screenshot written to " + shot.path);
    if (shot.done) shot.done(written);
  }
  if (autoPresent_) device_->Present();
  ++framesRendered_;
}

}  // namespace engine
