#pragma once
// The drawing target: a window or, headless, a surface that can be written as PNG, drawn on one of
// three paths chosen at creation (RendererChoice.h): the engine's own software path (its blitter
// into an ARGB8888 frame surface, handed to the window once per frame), SDL's accelerated
// renderer, or SDL's own software renderer. Everyone draws through the device's calls, so what
// is drawn does not depend on the path, and on the engine's path a window frame has the very pixels
// of a headless one.
//
// Everything is drawn in reference pixels (540x960 by default, origin top left, y down). The device
// letterboxes that area into its output: it keeps the aspect ratio, centres it and leaves black
// bars, so callers never see output pixels unless they rasterise art at the size it will show
// (OutputScale()).

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/Texture.h"

namespace engine {

class GeometryBatch;
class TextureCache;
struct LayerRuns;

enum class RenderBackend { Window, Headless };

struct RenderDeviceOptions {
  RenderBackend backend = RenderBackend::Headless;
  int referenceWidth = 540;
  int referenceHeight = 960;
  // Window: initial size in screen points; headless: the surface size in pixels.
  int outputWidth = 540;
  int outputHeight = 960;
  std::string title = "Inkguard";
  // Which renderer draws (RendererChoice.h). Headless, SDL's accelerated renderer is refused.
  RendererRequest renderer = RendererRequest::Auto;
  // Where texture paths are looked up ("art/box.svg" -> contentDir + "/art/box.svg"); no texture
  // is read from outside it.
  std::string contentDir = INKGUARD_CONTENT_DIR;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class RenderDevice {
 public:
  // Null, with the reason in the log, when SDL cannot give us what the path needs.
  static std::unique_ptr<RenderDevice> Create(const RenderDeviceOptions& options);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  RenderBackend Backend() const { return options_.backend; }
  RenderPath Path() const { return path_; }
  // Why the path was chosen ("no GPU device", "llvmpipe (...) draws on the CPU", "asked for").
  const std::string& PathReason() const { return reason_; }
  // Drawn on the CPU (not SDL's accelerated renderer).
  bool IsSoftware() const { return path_ != RenderPath::SdlAccelerated; }
  // The engine's own path: the blitter draws into Surface().
  bool DrawsIntoFrame() const { return path_ == RenderPath::EngineSoftware; }
  // SDL's renderer; null on the engine's own path.
  SDL_Renderer* Renderer() const { return renderer_; }
  // Null when headless.
  SDL_Window* Window() const { return window_; }
  TextureCache& Textures() { return *textures_; }

  int ReferenceWidth() const { return options_.referenceWidth; }
  int ReferenceHeight() const { return options_.referenceHeight; }
  // Output size in pixels (the frame surface, or the renderer's output).
  int OutputWidth() const;
  int OutputHeight() const;
  // The letterboxed reference area inside the output, in output pixels.
  SDL_Rect Letterbox() const;
  // Output pixels per reference pixel.
  float OutputScale() const;
  // Reference pixels to output pixels.
  Vec2 ReferenceToOutput(Vec2 reference) const;
  // Window coordinates (as SDL mouse events give them) to reference pixels; points in the bars
  // map outside 0..reference size.
  Vec2 WindowToReference(Vec2 windowPoint) const;

  // Clears the bars black (only where there are bars) and the reference area to the colour; no clip.
  void BeginFrame(Color clearColor);
  // Shows the frame (window); nothing headless, where the surface keeps the image.
  void Present();
  // The current frame as an RGBA32 surface of the output size; null (logged) on failure. Call it
  // before Present: a window's back buffer is undefined after it.
  SurfacePtr ReadPixels() const;
  // Writes ReadPixels() as PNG, creating missing folders; false (logged) on failure.
  bool SavePng(const std::string& path) const;

  // Drawing, in reference pixels, in call order, cut to the letterbox and the clip.
  //
  // Later drawing is cut to this rectangle too (whole reference pixels); none: only the letterbox.
  void SetClip(const std::optional<SDL_Rect>& referenceRect);
  // Art (null: a plain tint) as a parallelogram: `origin` is where the art's top-left corner lands,
  // `axisU` and `axisV` its full width and height. Sprites are rotated rectangles, maybe mirrored.
  void DrawArt(const Texture* art, Vec2 origin, Vec2 axisU, Vec2 axisV, SDL_Color tint);
  // Art stretched over an upright rectangle (null: a plain tint).
  void DrawArtRect(const Texture* art, const SDL_FRect& rect, SDL_Color tint);
  // Triangles with the art (null: their colour alone); each triangle in its first vertex's colour.
  void DrawTriangles(const GeometryBatch& batch, const Texture* art);
  // The engine's path only: pixels (ARGB8888) stretched over the rectangle and tinted, straight
  // from the surface, with no texture; an opaque surface shown at its own size in whole output
  // pixels is copied row by row. False on SDL's paths, where the caller uploads a texture.
  bool DrawPixels(const SDL_Surface* pixels, const SDL_FRect& rect, SDL_Color tint, bool opaque);
  // The engine's path only: a premultiplied layer in output pixels, its top-left corner at `at`.
  void DrawLayer(const SDL_Surface* layer, const LayerRuns& runs, SDL_Point at);

  // The frame surface on the engine's path (with the frame's clear done) and under SDL's headless
  // software renderer; null else.
  SDL_Surface* Surface() const {
    FlushClear();
    return frame_.get();
  }

 private:
  explicit RenderDevice(const RenderDeviceOptions& options);
  bool Init();
  bool InitWindow();
  bool OpenWindow();
  // Makes (or remakes, at a new size) the frame surface; false (logged) when it cannot.
  bool MakeFrame(int width, int height);
  void ApplyMapping() const;
  // The output rectangle drawing is cut to: the letterbox within the clip.
  SDL_Rect DrawArea() const;
  // The engine's path clears the reference area lazily: opaque art that covers all of it first
  // (a kit's background) makes the clear needless. Every other drawing does the clear first.
  void FlushClear() const;
  void BeforeDrawing(const SDL_Rect& opaqueCover);
  // The engine's path: untinted art shown upright, by its runs (resampled once to the size it
  // shows at); false when the art is not such a case. Art at its own size keeps the whole pixel
  // its origin falls in (as SDL's copies do, so text sits where it always has); other sizes
  // cover the whole pixels their edges round to.
  bool DrawUpright(const Texture* art, Vec2 outputOrigin, Vec2 outputSize, SDL_Color tint);

  RenderDeviceOptions options_;
  RenderPath path_ = RenderPath::EngineSoftware;
  std::string reason_;
  bool videoInitialised_ = false;
  bool setHints_ = false;  // SDL hints this device set, reset when it goes
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SurfacePtr frame_;
  std::optional<SDL_Rect> clip_;  // reference pixels
  mutable std::optional<Uint32> pendingClear_;  // the engine's path: the reference area's colour
  bool reportedPresent_ = false;
  std::unique_ptr<TextureCache> textures_;
};

// SDL colour from ours, channels clamped to 0..1 and rounded.
SDL_Color ToSdlColor(Color color);
// Component-wise product (a tint over a colour).
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
