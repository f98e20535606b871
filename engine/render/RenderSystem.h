#pragma once
// The render subsystem: in the engine's render phase it clears the frame to the main camera's
// background, draws every live world renderer (Renderer2D) back to front by sorting order, then the
// screen-space passes that other layers register (the UI), in their order, and shows the frame.
//
// Passes with a negative order draw before the world (a backdrop), the rest after it, lowest first;
// equal orders keep the order in which they were added. Passes draw in reference pixels.

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class Renderer2D;
class TextureCache;

// What a renderer or pass draws with: everything is drawn through the device's calls, which know
// the path it runs on.
struct RenderContext {
  RenderDevice& device;
  // SDL's renderer; null on the engine's own software path.
  SDL_Renderer* renderer;
  TextureCache& textures;
  // The world camera; null in screen-space passes when the scene has none.
  const Camera* camera;
  // Output pixels per reference pixel: rasterise art at size x this to keep it sharp.
  float outputScale;

  // World to reference pixels through the camera (identity when there is none).
  Vec2 ToScreen(Vec3 world) const;
  // Output pixels per world unit (the size to rasterise world art at).
  float OutputPixelsPerUnit() const;
};

class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual void Render(RenderContext& context) = 0;
};

class RenderSystem : public EngineSubsystem {
 public:
  // The device may be null: then nothing is drawn (logic-only runs), but the renderers still live.
  RenderSystem(Engine& engine, RenderDevice* device);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  RenderDevice* Device() const { return device_; }
  // Both owned by the caller; remove a pass before it dies.
  void AddPass(RenderPass* pass, int order);
  void RemovePass(RenderPass* pass);
  // Whether the render phase shows the frame (on by default). Off, the caller presents.
  void SetAutoPresent(bool on) { autoPresent_ = on; }
  // Writes the frame as PNG at the end of the next render phase, before it is shown; `done`, when
  // given, then hears whether the file was written.
  void RequestScreenshot(std::string path, std::function<void(bool written)> done = {});
  std::size_t FramesRendered() const { return framesRendered_; }

  // Draws one frame now (the render phase calls it).
  void RenderFrame();
  void OnRender() override;

  // The renderers in the order they draw this frame (sorting order, then creation order).
  std::vector<Renderer2D*> DrawOrder() const;

 private:
  struct PassEntry {
    RenderPass* pass;
    int order;
    std::size_t sequence;
  };

  Engine& engine_;
  RenderDevice* device_;
  std::vector<PassEntry> passes_;
  std::size_t passSequence_ = 0;
  struct ScreenshotRequest {
    std::string path;
    std::function<void(bool)> done;
  };
  std::vector<ScreenshotRequest> screenshots_;
  bool autoPresent_ = true;
  std::size_t framesRendered_ = 0;
};

}  // namespace engine
