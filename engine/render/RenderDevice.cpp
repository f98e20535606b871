/*
 * Draws shapes given in fixed reference coordinates and shows or keeps the frame at the output
 * size. Create calls Init, which settles on the engine's own CPU blitters or on an SDL renderer,
 * software or accelerated; the drawing calls branch on that choice. A frame runs from BeginFrame
 * through the drawing calls to Present. On the engine's path the clear is only noted in
 * pendingClear_, so code that touches frame_ must settle it first. Letterbox and ApplyMapping
 * place the same area for the two kinds of path and must agree.
 */
#include "engine/render/RenderDevice.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Geometry.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Clamped before scaling, so values outside 0 to 1 cannot wrap round in the byte. 0.5 gives 127.5,
// which rounds to 128.
Uint8 ToByte(float channel) {
  const float clamped = std::clamp(channel, 0.0f, 1.0f);
  return static_cast<Uint8>(std::lround(clamped * 255.0f));
}

}  // namespace

SDL_Color ToSdlColor(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

RenderDevice::RenderDevice(const RenderDeviceOptions& options) : options_(options) {}

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderDeviceOptions& options) {
  if (options.referenceWidth <= 0 || options.referenceHeight <= 0 || options.outputWidth <= 0 ||
      options.outputHeight <= 0) {
    Log::Error("Render device: sizes must be positive");
    return nullptr;
  }
  // Owned before Init runs, so when Init fails halfway the destructor releases what it had already
  // made.
  std::unique_ptr<RenderDevice> device(new RenderDevice(options));
  if (!device->Init()) return nullptr;
  return device;
}

bool RenderDevice::Init() {
  const bool headless = options_.backend == RenderBackend::Headless;
  // Headless runs use SDL's dummy video driver unless the environment already chose one.
  if (headless && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    // Has to come before the video subsystem starts, because SDL picks its driver then.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    setHints_ = true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (!headless) {
      Log::Error(std::string("Render device: no video: ") + SDL_GetError());
      return false;
    }
    // Headless frames are drawn in memory; they do not need a video driver.
    Log::Warning(std::string("Render device: video init failed, drawing headless anyway: ") + SDL_GetError());
  } else {
    // Set only after a successful start, so that the destructor's SDL_QuitSubSystem has a start to
    // match.
    videoInitialised_ = true;
  }

  if (headless) {
    if (options_.renderer == RendererRequest::SdlAccelerated) {
      Log::Error("Render device: a headless frame has no accelerated renderer");
      return false;
    }
    // The frame comes first because SDL's software renderer draws straight into this surface; it
    // must not be replaced while that renderer lives.
    if (!MakeFrame(options_.outputWidth, options_.outputHeight)) return false;
    if (options_.renderer == RendererRequest::SdlSoftware) {
      renderer_ = SDL_CreateSoftwareRenderer(frame_.get());
      if (renderer_ == nullptr) {
        Log::Error(std::string("Render device: cannot create the software renderer: ") + SDL_GetError());
        return false;
      }
      path_ = RenderPath::SdlSoftware;
      reason_ = "asked for";
    } else {
      // Auto and EngineSoftware both end here: without a window there is no hardware to look for.
      path_ = RenderPath::EngineSoftware;
      reason_ = "headless";
    }
  } else if (!InitWindow()) {
    return false;
  }
  if (renderer_ != nullptr) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The cache is bound to the renderer, so it is made only once the choice is final. On the
  // engine's path it receives null.
  textures_ = std::make_unique<TextureCache>(renderer_, options_.contentDir);
  if (renderer_ != nullptr) ApplyMapping();
  return true;
}

bool RenderDevice::OpenWindow() {
  // Hidden until the renderer is chosen: finding out what a GL runs on may cost the window its
  // first self, and nobody should see that.
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.outputWidth, options_.outputHeight,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    Log::Error(std::string("Render device: cannot open the window: ") + SDL_GetError());
    return false;
  }
  // The window may shrink to a quarter of the reference size: 1280x720 gives a minimum of 320x180.
  SDL_SetWindowMinimumSize(window_, std::max(1, options_.referenceWidth / 4), std::max(1, options_.referenceHeight / 4));
  return true;
}

namespace {

// GL_RENDERER of the current GL context; empty when there is none to ask.
std::string GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, so no GL library has to be linked. The function answers for the current
  // context, which is why the caller asks right after creating SDL's OpenGL renderer.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return "";
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

// First settles the path, then creates what that path needs. A renderer asked for by name makes
// the call fail when it cannot be created; Auto falls back to the engine's own drawing.
bool RenderDevice::InitWindow() {
  if (!OpenWindow()) return false;
  switch (options_.renderer) {
    case RendererRequest::EngineSoftware:
      path_ = RenderPath::EngineSoftware;
      reason_ = "asked for";
      break;
    case RendererRequest::SdlSoftware:
      path_ = RenderPath::SdlSoftware;
      reason_ = "asked for";
      break;
    case RendererRequest::SdlAccelerated:
      path_ = RenderPath::SdlAccelerated;
      reason_ = "asked for";
      break;
    case RendererRequest::Auto:
      // The fallback is set first, so each early break below leaves a usable path and only has to
      // give its reason.
      path_ = RenderPath::EngineSoftware;
      if (!HasGpuDevice()) {
        reason_ = "no GPU device";
        break;
      }
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
      if (renderer_ == nullptr) {
        reason_ = std::string("no accelerated renderer: ") + SDL_GetError();
        break;
      }
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer_, &info);
      const std::string driver = info.name != nullptr ? info.name : "?";
      // The prefix test matches SDL's "opengl" as well as "opengles2". Other drivers have no GL
      // context to ask, so their name stays empty.
      const std::string gl = driver.rfind("opengl", 0) == 0 ? GlRendererName() : "";
      if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        reason_ = "SDL offered its software renderer";
      } else if (IsSoftwareGl(gl)) {
        reason_ = gl + " draws on the CPU";
      } else {
        path_ = RenderPath::SdlAccelerated;
        reason_ = driver + " on " + (gl.empty() ? std::string("the GPU") : gl);
        break;
      }
      // A window that never held a GL context, so that nothing of it stays underneath.
      SDL_DestroyRenderer(renderer_);
      // Cleared at once, because if the second OpenWindow fails the destructor would otherwise
      // destroy the same objects again.
      renderer_ = nullptr;
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      if (!OpenWindow()) return false;
      break;
  }

  // Auto arrives here with the renderer it tried out and keeps it; only an explicit request still
  // has to create one.
  if (path_ == RenderPath::SdlAccelerated && renderer_ == nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) {
      Log::Error(std::string("Render device: cannot create an accelerated renderer: ") + SDL_GetError());
      return false;
    }
  }
  if (path_ != RenderPath::SdlAccelerated) {
    // SDL's X11 windows otherwise present their surface through a GL texture: a GL layer, its
    // memory and its start-up under a frame that was drawn on the CPU anyway.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    // The hint applies to the whole process, so the destructor has to reset it. It is set before
    // the window's surface is first asked for, further down.
    setHints_ = true;
  }
  if (path_ == RenderPath::SdlSoftware) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
      Log::Error(std::string("Render device: cannot create the software renderer: ") + SDL_GetError());
      return false;
    }
  }
  if (path_ == RenderPath::EngineSoftware) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    // Measured in pixels, not window units: on a display with a scale of 2 a window 1280 wide gets
    // a frame 2560 wide. At least 1, since a surface needs a size.
    if (!MakeFrame(std::max(1, w), std::max(1, h))) return false;
    // Asked for now so that a window without a surface fails at start-up, not at the first
    // Present.
    if (SDL_GetWindowSurface(window_) == nullptr) {
      Log::Error(std::string("Render device: the window has no surface to show frames on: ") + SDL_GetError());
      return false;
    }
  }
  SDL_ShowWindow(window_);
  Log::Info(std::string("Render device: window with ") + RenderPathName(path_) + " (" + reason_ + ")");
  return true;
}

bool RenderDevice::MakeFrame(int width, int height) {
  // The old pixels are freed and not carried over, so a new size belongs at the start of a frame.
  frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!frame_) {
    Log::Error(std::string("Render device: cannot create the frame surface: ") + SDL_GetError());
    return false;
  }
  // Handed to the window as it is, never blended onto it.
  SDL_SetSurfaceBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
  return true;
}

RenderDevice::~RenderDevice() {
  textures_.reset();  // textures go before their renderer
  // The renderer goes before the window it belongs to and, in a headless run, before the frame it
  // draws into.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  frame_.reset();
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The process's later devices choose afresh (a window after a headless run, in one benchmark).
  if (setHints_) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
}

int RenderDevice::OutputWidth() const {
  // The engine's frame is the measure here, not the window: they can differ between a resize and
  // the next BeginFrame.
  if (path_ == RenderPath::EngineSoftware && frame_) return frame_->w;
  int w = 0, h = 0;
  if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return options_.outputWidth;
  return w;
}

int RenderDevice::OutputHeight() const {
  if (path_ == RenderPath::EngineSoftware && frame_) return frame_->h;
  int w = 0, h = 0;
  if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return options_.outputHeight;
  return h;
}

float RenderDevice::OutputScale() const {
  const float sx = static_cast<float>(OutputWidth()) / static_cast<float>(options_.referenceWidth);
  const float sy = static_cast<float>(OutputHeight()) / static_cast<float>(options_.referenceHeight);
  // The smaller ratio makes the whole reference area fit: 1280x720 on 1920x1200 gives 1.5 and
  // 1.667, so 1.5. The lower bound keeps the divisions by the scale finite.
  return std::max(1e-3f, std::min(sx, sy));
}

SDL_Rect RenderDevice::Letterbox() const {
  // SDL scales the viewport too, so the offset is kept in whole reference pixels; this is the exact
  // area that ApplyMapping sets up.
  const float scale = OutputScale();
  // For 1280x720 on 1920x1200 the scale is 1.5 and the height in reference pixels 800, so offsetY
  // is (800 - 720) / 2 = 40. The area is then {0, 60, 1920, 1080}, with bars of 60 pixels above
  // and below.
  const int offsetX = static_cast<int>(std::floor((OutputWidth() / scale - options_.referenceWidth) / 2.0f));
  const int offsetY = static_cast<int>(std::floor((OutputHeight() / scale - options_.referenceHeight) / 2.0f));
  return {static_cast<int>(std::lround(offsetX * scale)), static_cast<int>(std::lround(offsetY * scale)),
          static_cast<int>(std::lround(options_.referenceWidth * scale)),
          static_cast<int>(std::lround(options_.referenceHeight * scale))};
}

void RenderDevice::ApplyMapping() const {
  if (renderer_ == nullptr) return;
  const float scale = OutputScale();
  const int offsetX = static_cast<int>(std::floor((OutputWidth() / scale - options_.referenceWidth) / 2.0f));
  const int offsetY = static_cast<int>(std::floor((OutputHeight() / scale - options_.referenceHeight) / 2.0f));
  // The scale goes first because SDL multiplies the viewport by the scale in force when it is set.
  SDL_RenderSetScale(renderer_, scale, scale);
  const SDL_Rect viewport{offsetX, offsetY, options_.referenceWidth, options_.referenceHeight};
  SDL_RenderSetViewport(renderer_, &viewport);
}

// With a scale of 1.5 and an area starting at (0, 60), the point (100, 100) lands on (150, 210).
Vec2 RenderDevice::ReferenceToOutput(Vec2 reference) const {
  const SDL_Rect box = Letterbox();
  const float scale = OutputScale();
  return {reference.x * scale + static_cast<float>(box.x), reference.y * scale + static_cast<float>(box.y)};
}

Vec2 RenderDevice::WindowToReference(Vec2 windowPoint) const {
  // Window units become output pixels first, then the letterbox is undone. At 1.5, with no side
  // bars, x = 480 in a window 960 wide with 1920 pixels becomes 960 and then 640. The result is
  // not clamped: a point on a bar lies outside the reference area.
  Vec2 output = windowPoint;
  if (window_ != nullptr) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0)
      output = {windowPoint.x * static_cast<float>(OutputWidth()) / static_cast<float>(ww),
                windowPoint.y * static_cast<float>(OutputHeight()) / static_cast<float>(wh)};
  }
  const SDL_Rect box = Letterbox();
  const float scale = OutputScale();
  return {(output.x - static_cast<float>(box.x)) / scale, (output.y - static_cast<float>(box.y)) / scale};
}

void RenderDevice::BeginFrame(Color clearColor) {
  if (path_ == RenderPath::EngineSoftware && window_ != nullptr) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    // Done before anything is measured, because the letterbox follows the frame's size. A size of
    // zero keeps the old frame.
    if (w > 0 && h > 0 && (w != frame_->w || h != frame_->h)) MakeFrame(w, h);
  }
  // A clip left over from the last frame would cut the fills below on SDL's paths.
  SetClip(std::nullopt);
  const SDL_Rect box = Letterbox();
  const int outW = OutputWidth(), outH = OutputHeight();
  // The bars around the letterbox, where there are any: everything else is drawn over anyway.
  const SDL_Rect sides[4] = {{0, 0, box.x, outH},
                             {box.x + box.w, 0, outW - (box.x + box.w), outH},
                             {box.x, 0, box.w, box.y},
                             {box.x, box.y + box.h, box.w, outH - (box.y + box.h)}};
  // Left and right bars take the full height, top and bottom ones only the width between them, so
  // no corner is filled twice.
  SDL_Rect bars[4];
  int barCount = 0;
  for (const SDL_Rect& side : sides)
    if (side.w > 0 && side.h > 0) bars[barCount++] = side;
  const SDL_Color c = ToSdlColor(clearColor);

  if (path_ == RenderPath::EngineSoftware) {
    for (int i = 0; i < barCount; ++i) FillPixels(frame_.get(), bars[i], 0xFF000000u);
    // Only noted, not filled: the first drawing may make the fill needless, which saves writing
    // the whole area twice.
    pendingClear_ = SDL_MapRGBA(frame_->format, c.r, c.g, c.b, c.a);
    return;
  }
  // Without blending the clear colour replaces what is there, even when its alpha is below 255.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (barCount > 0) {
    // The bars are in output pixels, so the mapping is switched off for them; ApplyMapping below
    // brings it back.
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRects(renderer_, bars, barCount);
  }
  ApplyMapping();
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // A rectangle and not SDL_RenderClear, which ignores the viewport and would paint over the bars.
  const SDL_Rect area{0, 0, options_.referenceWidth, options_.referenceHeight};
  SDL_RenderFillRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderDevice::FlushClear() const {
  if (!pendingClear_) return;
  // Fills the whole letterbox whatever clip is set by now, since the clear belongs to the frame
  // and not to the clipped part.
  FillPixels(frame_.get(), Letterbox(), *pendingClear_);
  pendingClear_.reset();
}

void RenderDevice::BeforeDrawing(const SDL_Rect& opaqueCover) {
  if (!pendingClear_) return;
  const SDL_Rect box = Letterbox();
  const bool covered = opaqueCover.x <= box.x && opaqueCover.y <= box.y &&
                       opaqueCover.x + opaqueCover.w >= box.x + box.w && opaqueCover.y + opaqueCover.h >= box.y + box.h;
  if (covered)
    pendingClear_.reset();
  else
    FlushClear();
}

// True means the art is dealt with, even when it covers no pixel; false sends the caller to the
// general blitter with the clear still pending. Origin and size are in output pixels.
bool RenderDevice::DrawUpright(const Texture* art, Vec2 outputOrigin, Vec2 outputSize, SDL_Color tint) {
  if (art == nullptr || art->Pixels() == nullptr || tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255)
    return false;
  // Only art that shows at a sensible size and place is resampled for it; the rest (scaled far
  // past the screen, or not finite) takes the general path, which cuts it to the frame.
  constexpr float kLargest = 4096.0f, kFarthest = 1.0e6f;
  if (!(outputSize.x <= kLargest && outputSize.y <= kLargest && std::fabs(outputOrigin.x) <= kFarthest &&
        std::fabs(outputOrigin.y) <= kFarthest))
    return false;
  constexpr float kSlack = 0.01f;
  int x0, y0, x1, y1;
  if (std::fabs(outputSize.x - static_cast<float>(art->Width())) <= kSlack &&
      std::fabs(outputSize.y - static_cast<float>(art->Height())) <= kSlack) {
    // Art at its own size keeps its exact width and height and goes to the pixel its origin falls
    // in: 10.6 becomes 10. The slack makes 10.995 count as 11, so a tiny float error does not move
    // it by a pixel.
    x0 = static_cast<int>(std::floor(outputOrigin.x + kSlack));
    y0 = static_cast<int>(std::floor(outputOrigin.y + kSlack));
    x1 = x0 + art->Width();
    y1 = y0 + art->Height();
  } else {
    // Each edge is rounded, not the size, so neighbours that share an edge meet without a gap: one
    // piece from 0.4 to 10.8 ends at 11, and the next one begins there.
    x0 = static_cast<int>(std::lround(outputOrigin.x));
    y0 = static_cast<int>(std::lround(outputOrigin.y));
    x1 = static_cast<int>(std::lround(outputOrigin.x + outputSize.x));
    y1 = static_cast<int>(std::lround(outputOrigin.y + outputSize.y));
  }
  if (x1 <= x0 || y1 <= y0) return true;
  const Texture::Shown shown = art->At(x1 - x0, y1 - y0);
  if (shown.pixels == nullptr) return false;
  if (pendingClear_) {
    // Opaque over the whole reference area (a kit's background): the clear would be drawn over.
    const SDL_Rect box = Letterbox();
    const bool covers = x0 <= box.x && y0 <= box.y && x1 >= box.x + box.w && y1 >= box.y + box.h &&
                        shown.runs->OpaqueOver({box.x - x0, box.y - y0, box.w, box.h});
    if (covers)
      pendingClear_.reset();
    else
      FlushClear();
  }
  BlitArtRuns(frame_.get(), DrawArea(), shown.pixels, *shown.runs, x0, y0);
  return true;
}

void RenderDevice::Present() {
  // A frame in which nothing was drawn still has to show its clear colour. SDL's paths have no
  // clear pending here.
  FlushClear();
  if (path_ != RenderPath::EngineSoftware) {
    // Without a window there is nothing to show, but SDL queues its commands; the flush carries
    // them out so that frame_ holds the finished picture.
    if (window_ != nullptr)
      SDL_RenderPresent(renderer_);
    else
      SDL_RenderFlush(renderer_);
    return;
  }
  if (window_ == nullptr) return;
  // Fetched anew for each frame, because resizing the window makes an earlier surface invalid.
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (screen == nullptr) {
    if (!reportedPresent_) Log::Error(std::string("Render device: the window has no surface: ") + SDL_GetError());
    // The missing surface is logged once, not for each frame.
    reportedPresent_ = true;
    return;
  }
  const SDL_PixelFormat* f = screen->format;
  const bool sameLayout = f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
                          f->Bmask == 0x000000FFu && screen->w == frame_->w && screen->h == frame_->h;
  if (sameLayout && SDL_LockSurface(screen) == 0) {
    // The window's pixels are laid out as ours (its alpha byte, if any, means nothing to it).
    const auto rowBytes = static_cast<std::size_t>(frame_->w) * 4;
    // Copied row by row, since either surface may have a pitch wider than its pixels.
    for (int y = 0; y < frame_->h; ++y)
      std::memcpy(static_cast<Uint8*>(screen->pixels) + y * screen->pitch,
                  static_cast<const Uint8*>(frame_->pixels) + y * frame_->pitch, rowBytes);
    SDL_UnlockSurface(screen);
  } else {
    // Takes over when the layout or size differs: SDL converts the format but does not scale, so
    // only the overlap is shown.
    SDL_BlitSurface(frame_.get(), nullptr, screen, nullptr);
  }
  SDL_UpdateWindowSurface(window_);
}

SDL_Rect RenderDevice::DrawArea() const {
  const SDL_Rect box = Letterbox();
  if (!clip_) return box;
  const float scale = OutputScale();
  // Edges are scaled, not widths, so clips side by side share an edge. At 1.5 with the area at (0,
  // 60), the clip {100, 50, 200, 100} covers x 150 to 450 and y 135 to 285. A clip wholly outside
  // ends up with a size of 0.
  const auto at = [scale](int reference) { return static_cast<int>(std::lround(static_cast<float>(reference) * scale)); };
  const int x0 = std::max(box.x, box.x + at(clip_->x)), y0 = std::max(box.y, box.y + at(clip_->y));
  const int x1 = std::min(box.x + box.w, box.x + at(clip_->x + clip_->w));
  const int y1 = std::min(box.y + box.h, box.y + at(clip_->y + clip_->h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void RenderDevice::SetClip(const std::optional<SDL_Rect>& referenceRect) {
  clip_ = referenceRect;
  // SDL's paths apply the clip from here on, and null switches it off. The engine's path has no
  // such state and asks DrawArea at each blit.
  if (renderer_ != nullptr) SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

void RenderDevice::DrawArt(const Texture* art, Vec2 origin, Vec2 axisU, Vec2 axisV, SDL_Color tint) {
  if (path_ == RenderPath::EngineSoftware) {
    const SDL_Surface* pixels = art != nullptr ? art->Pixels() : nullptr;
    if (art != nullptr && pixels == nullptr) return;
    const float scale = OutputScale();
    const Vec2 at = ReferenceToOutput(origin);
    // The zeros are compared exactly: the slightest turn, like any mirroring, goes to the general
    // blitter.
    const bool upright = axisU.y == 0.0f && axisV.x == 0.0f && axisU.x > 0.0f && axisV.y > 0.0f;
    if (upright && DrawUpright(art, at, {axisU.x * scale, axisV.y * scale}, tint)) return;
    FlushClear();
    BlitParallelogram(frame_.get(), DrawArea(), pixels, at, axisU * scale, axisV * scale, tint);
    return;
  }
  // Plain colour uses the white texture, because SDL can turn only a texture; the tint then gives
  // it its colour.
  const Texture* texture = art != nullptr ? art : textures_->White();
  if (texture == nullptr || texture->Sdl() == nullptr) return;
  const float w = axisU.Length(), h = axisV.Length();
  if (!(w > 0.0f) || !(h > 0.0f)) return;
  // A rotated rectangle, mirrored top to bottom when its axes turn the other way round.
  const double degrees = std::atan2(axisU.y, axisU.x) * 180.0 / 3.14159265358979323846;
  // The sign of the cross product tells the handedness: axes (1, 0) and (0, 1) give 1 and stay as
  // they are, (1, 0) and (0, -1) give -1 and are flipped.
  const bool mirrored = axisU.x * axisV.y - axisU.y * axisV.x < 0.0f;
  // SDL turns the rectangle about its own centre, so it is placed unturned around the centre of
  // the parallelogram.
  const Vec2 centre = origin + (axisU + axisV) * 0.5f;
  const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  SDL_Texture* t = texture->Sdl();
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  SDL_RenderCopyExF(renderer_, t, nullptr, &dst, degrees, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  // The modulation stays with the texture, which other drawings share, so it goes back to neutral.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
}

void RenderDevice::DrawArtRect(const Texture* art, const SDL_FRect& rect, SDL_Color tint) {
  if (path_ == RenderPath::EngineSoftware) {
    const float scale = OutputScale();
    const SDL_Surface* pixels = art != nullptr ? art->Pixels() : nullptr;
    if (art != nullptr && pixels == nullptr) return;
    Vec2 at = ReferenceToOutput({rect.x, rect.y});
    if (rect.w > 0.0f && rect.h > 0.0f && DrawUpright(art, at, {rect.w * scale, rect.h * scale}, tint)) return;
    FlushClear();
    // Tinted or fading art at its own size (text) keeps the whole pixel its origin falls in too.
    constexpr float kSlack = 0.01f;
    // With matching size an origin at 10.6 moves to 10, the same pixel DrawUpright picks for
    // untinted art. Text therefore does not shift when it starts to fade.
    if (pixels != nullptr && std::fabs(rect.w * scale - static_cast<float>(pixels->w)) <= kSlack &&
        std::fabs(rect.h * scale - static_cast<float>(pixels->h)) <= kSlack)
      at = {std::floor(at.x + kSlack), std::floor(at.y + kSlack)};
    BlitParallelogram(frame_.get(), DrawArea(), pixels, at, {rect.w * scale, 0.0f}, {0.0f, rect.h * scale}, tint);
    return;
  }
  if (art == nullptr) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
    SDL_RenderFillRectF(renderer_, &rect);
    return;
  }
  SDL_Texture* t = art->Sdl();
  if (t == nullptr) return;
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  SDL_RenderCopyF(renderer_, t, nullptr, &rect);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
}

void RenderDevice::DrawTriangles(const GeometryBatch& batch, const Texture* art) {
  if (batch.Empty()) return;
  if (path_ == RenderPath::EngineSoftware) {
    const SDL_Surface* pixels = art != nullptr ? art->Pixels() : nullptr;
    if (art != nullptr && pixels == nullptr) return;
    // A copy, because the batch is const and stays in reference pixels; only positions change,
    // while colours and texture coordinates pass through.
    std::vector<SDL_Vertex> vertices = batch.Vertices();
    const SDL_Rect box = Letterbox();
    const float scale = OutputScale();
    for (SDL_Vertex& v : vertices)
      v.position = {v.position.x * scale + static_cast<float>(box.x), v.position.y * scale + static_cast<float>(box.y)};
    FlushClear();
    BlitTriangles(frame_.get(), DrawArea(), pixels, vertices.data(), static_cast<int>(vertices.size()),
                  batch.Indices().data(), static_cast<int>(batch.Indices().size()), TextureWrap::Clamp);
    return;
  }
  SDL_Texture* t = art != nullptr ? art->Sdl() : nullptr;
  if (art != nullptr && t == nullptr) return;
  // Positions go in as reference pixels; the scale and viewport from ApplyMapping place them.
  SDL_RenderGeometry(renderer_, t, batch.Vertices().data(), static_cast<int>(batch.Vertices().size()),
                     batch.Indices().data(), static_cast<int>(batch.Indices().size()));
}

// False means this path cannot draw raw pixels and the caller needs another way. True means
// handled, also when the pixels are null or in another format and nothing was drawn.
bool RenderDevice::DrawPixels(const SDL_Surface* pixels, const SDL_FRect& rect, SDL_Color tint, bool opaque) {
  if (path_ != RenderPath::EngineSoftware) return false;
  if (pixels == nullptr || pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return true;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  const float scale = OutputScale();
  const Vec2 at = ReferenceToOutput({rect.x, rect.y});
  if (opaque && plain) {
    // At its own size in whole output pixels: a copy of its rows, written through the cache.
    const auto x0 = static_cast<int>(std::lround(at.x));
    const auto y0 = static_cast<int>(std::lround(at.y));
    constexpr float kSlack = 0.01f;
    if (std::fabs(at.x - static_cast<float>(x0)) <= kSlack && std::fabs(at.y - static_cast<float>(y0)) <= kSlack &&
        std::fabs(rect.w * scale - static_cast<float>(pixels->w)) <= kSlack &&
        std::fabs(rect.h * scale - static_cast<float>(pixels->h)) <= kSlack) {
      BeforeDrawing({x0, y0, pixels->w, pixels->h});
      CopyPixels(frame_.get(), DrawArea(), pixels, x0, y0);
      return true;
    }
  }
  FlushClear();
  BlitParallelogram(frame_.get(), DrawArea(), pixels, at, {rect.w * scale, 0.0f}, {0.0f, rect.h * scale}, tint);
  return true;
}

// The position is in output pixels, unlike the reference coordinates of the other drawing calls,
// and goes to the blitter unscaled.
void RenderDevice::DrawLayer(const SDL_Surface* layer, const LayerRuns& runs, SDL_Point at) {
  if (path_ != RenderPath::EngineSoftware) return;
  FlushClear();
  BlitPremultiplied(frame_.get(), DrawArea(), layer, runs, at.x, at.y);
}

SurfacePtr RenderDevice::ReadPixels() const {
  const int w = OutputWidth();
  const int h = OutputHeight();
  if (path_ == RenderPath::EngineSoftware) {
    // Reading may come before any drawing or Present, so a pending clear is filled in first.
    FlushClear();
    SurfacePtr out(SDL_ConvertSurfaceFormat(frame_.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!out) Log::Error(std::string("Render device: cannot read the frame: ") + SDL_GetError());
    return out;
  }
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) {
    Log::Error(std::string("Render device: cannot create a surface to read the frame: ") + SDL_GetError());
    return nullptr;
  }
  // Reads are relative to the viewport; read the whole output, then restore the mapping.
  SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
  SDL_RenderSetViewport(renderer_, nullptr);
  const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
  // Restored before the result is looked at, so that a failed read does not leave later drawing
  // unscaled.
  ApplyMapping();
  if (rc != 0) {
    Log::Error(std::string("Render device: cannot read the frame: ") + SDL_GetError());
    return nullptr;
  }
  return out;
}

bool RenderDevice::SavePng(const std::string& path) const {
  SurfacePtr pixels = ReadPixels();
  if (!pixels) return false;
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent to create. An error is not reported at this point: the PNG
  // write below then fails and logs it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (IMG_SavePNG(pixels.get(), path.c_str()) != 0) {
    Log::Error("Screenshot " + path + ": cannot write the PNG: " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
