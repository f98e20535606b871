#pragma once
// The drawing target: an SDL_Renderer over a window (hardware renderer where there is one, the
// software renderer otherwise) or, headless, a software renderer into an SDL_Surface that can be
// written as PNG.
//
// Everything is drawn in reference pixels (540x960 by default, origin top left, y down). The device
// letterboxes that area into its output: it keeps the aspect ratio, centres it and leaves black
// bars; SDL's viewport and scale do the mapping, so callers never see output pixels unless they
// rasterise art at the size it will show (OutputScale()).

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class TextureCache;

enum class RenderBackend { Window, Headless };

struct RenderDeviceOptions {
  RenderBackend backend = RenderBackend::Headless;
  int referenceWidth = 540;
  int referenceHeight = 960;
  // Window: initial size in screen points; headless: the surface size in pixels.
  int outputWidth = 540;
  int outputHeight = 960;
  std::string title = "Inkguard";
  // Window only: forces the software renderer even where a hardware one exists.
  bool forceSoftware = false;
  // Where texture paths are looked up ("art/box.svg" -> contentDir + "/art/box.svg"); no texture
  // is read from outside it.
  std::string contentDir = INKGUARD_CONTENT_DIR;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

class RenderDevice {
 public:
  // Null, with the reason in the log, when SDL cannot give us a renderer.
  static std::unique_ptr<RenderDevice> Create(const RenderDeviceOptions& options);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  RenderBackend Backend() const { return options_.backend; }
  bool IsSoftware() const { return software_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  // Null when headless.
  SDL_Window* Window() const { return window_; }
  TextureCache& Textures() { return *textures_; }

  int ReferenceWidth() const { return options_.referenceWidth; }
  int ReferenceHeight() const { return options_.referenceHeight; }
  // Output size in pixels (the window's drawable size, or the surface).
  int OutputWidth() const;
  int OutputHeight() const;
  // The letterboxed reference area inside the output, in output pixels.
  SDL_Rect Letterbox() const;
  // Output pixels per reference pixel.
  float OutputScale() const;
  // Window coordinates (as SDL mouse events give them) to reference pixels; points in the bars
  // map outside 0..reference size.
  Vec2 WindowToReference(Vec2 windowPoint) const;

  // Clears the whole output black, then the reference area to the colour, and sets up the mapping.
  void BeginFrame(Color clearColor);
  // Shows the frame (window); nothing headless, where the surface keeps the image.
  void Present();
  // The current frame as an RGBA32 surface of the output size; null (logged) on failure. Call it
  // before Present: a window's back buffer is undefined after it.
  SurfacePtr ReadPixels() const;
  // Writes ReadPixels() as PNG, creating missing folders; false (logged) on failure.
  bool SavePng(const std::string& path) const;

  // Draws a texture from the cache (null: plain tint) as a parallelogram in reference pixels:
  // `origin` is where the art's top-left corner lands, `axisU` and `axisV` its full width and height.
  // Headless only, straight into the surface (much faster than SDL's software path for rotated or
  // blended art); false when the device cannot, and the caller draws through SDL instead.
  bool DrawArtDirect(SDL_Texture* texture, Vec2 origin, Vec2 axisU, Vec2 axisV, SDL_Color tint);

  // Headless only: the surface drawn into (null for a window).
  SDL_Surface* Surface() const { return surface_.get(); }

 private:
  explicit RenderDevice(const RenderDeviceOptions& options);
  bool Init();
  void ApplyMapping() const;

  RenderDeviceOptions options_;
  bool videoInitialised_ = false;
  bool software_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SurfacePtr surface_;
  std::unique_ptr<TextureCache> textures_;
};

// SDL colour from ours, channels clamped to 0..1 and rounded.
SDL_Color ToSdlColor(Color color);
// Component-wise product (a tint over a colour).
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
