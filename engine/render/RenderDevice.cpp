#include "engine/render/RenderDevice.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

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
  std::unique_ptr<RenderDevice> device(new RenderDevice(options));
  if (!device->Init()) return nullptr;
  return device;
}

bool RenderDevice::Init() {
  const bool headless = options_.backend == RenderBackend::Headless;
  // Headless runs use SDL's dummy video driver unless the environment already chose one.
  if (headless && std::getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (!headless) {
      Log::Error(std::string("Render device: no video: ") + SDL_GetError());
      return false;
    }
    // The software renderer draws into memory; it does not need a video driver.
    Log::Warning(std::string("Render device: video init failed, drawing headless anyway: ") + SDL_GetError());
  } else {
    videoInitialised_ = true;
  }

  if (headless) {
    surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, options_.outputWidth, options_.outputHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
      Log::Error(std::string("Render device: cannot create the frame surface: ") + SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
    if (renderer_ == nullptr) {
      Log::Error(std::string("Render device: cannot create the software renderer: ") + SDL_GetError());
      return false;
    }
    software_ = true;
  } else {
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.outputWidth,
                         options_.outputHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
      Log::Error(std::string("Render device: cannot open the window: ") + SDL_GetError());
      return false;
    }
    SDL_SetWindowMinimumSize(window_, std::max(1, options_.referenceWidth / 4),
                             std::max(1, options_.referenceHeight / 4));
    if (!options_.forceSoftware) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) {
      if (!options_.forceSoftware)
        Log::Info(std::string("Render device: no hardware renderer, using software: ") + SDL_GetError());
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
      Log::Error(std::string("Render device: cannot create a renderer: ") + SDL_GetError());
      return false;
    }
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Log::Info(std::string("Render device: window with the ") + (info.name != nullptr ? info.name : "?") + " renderer");
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  textures_ = std::make_unique<TextureCache>(renderer_, options_.contentDir, headless);
  ApplyMapping();
  return true;
}

RenderDevice::~RenderDevice() {
  textures_.reset();  // textures go before their renderer
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  surface_.reset();
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int RenderDevice::OutputWidth() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return options_.outputWidth;
  return w;
}

int RenderDevice::OutputHeight() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return options_.outputHeight;
  return h;
}

float RenderDevice::OutputScale() const {
  const float sx = static_cast<float>(OutputWidth()) / static_cast<float>(options_.referenceWidth);
  const float sy = static_cast<float>(OutputHeight()) / static_cast<float>(options_.referenceHeight);
  return std::max(1e-3f, std::min(sx, sy));
}

SDL_Rect RenderDevice::Letterbox() const {
  // SDL scales the viewport too, so the offset is kept in whole reference pixels; this is the exact
  // area that ApplyMapping sets up.
  const float scale = OutputScale();
  const int offsetX = static_cast<int>(std::floor((OutputWidth() / scale - options_.referenceWidth) / 2.0f));
  const int offsetY = static_cast<int>(std::floor((OutputHeight() / scale - options_.referenceHeight) / 2.0f));
  return {static_cast<int>(std::lround(offsetX * scale)), static_cast<int>(std::lround(offsetY * scale)),
          static_cast<int>(std::lround(options_.referenceWidth * scale)),
          static_cast<int>(std::lround(options_.referenceHeight * scale))};
}

void RenderDevice::ApplyMapping() const {
  const float scale = OutputScale();
  const int offsetX = static_cast<int>(std::floor((OutputWidth() / scale - options_.referenceWidth) / 2.0f));
  const int offsetY = static_cast<int>(std::floor((OutputHeight() / scale - options_.referenceHeight) / 2.0f));
  SDL_RenderSetScale(renderer_, scale, scale);
  const SDL_Rect viewport{offsetX, offsetY, options_.referenceWidth, options_.referenceHeight};
  SDL_RenderSetViewport(renderer_, &viewport);
}

Vec2 RenderDevice::WindowToReference(Vec2 windowPoint) const {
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
  const SDL_Rect box = Letterbox();
  const bool bars = box.x > 0 || box.y > 0 || box.w < OutputWidth() || box.h < OutputHeight();
  const SDL_Color c = ToSdlColor(clearColor);
  if (surface_ && !bars) {
    // Headless without bars: the whole surface in one plain fill. SDL's fill writes around the
    // cache, which costs about three times as much, and everything drawn next reads it back.
    SDL_RenderFlush(renderer_);
    const Uint32 pixel = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a);
    for (int y = 0; y < surface_->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
      std::fill_n(row, surface_->w, pixel);
    }
    ApplyMapping();
    return;
  }
  if (bars) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the whole output: the bars stay black
  }
  ApplyMapping();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_Rect area{0, 0, options_.referenceWidth, options_.referenceHeight};
  SDL_RenderFillRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderDevice::Present() {
  if (window_ != nullptr)
    SDL_RenderPresent(renderer_);
  else
    SDL_RenderFlush(renderer_);
}

bool RenderDevice::DrawArtDirect(SDL_Texture* texture, Vec2 origin, Vec2 axisU, Vec2 axisV, SDL_Color tint) {
  if (!surface_) return false;
  SDL_Surface* art = nullptr;
  if (texture != nullptr) {
    art = textures_->Pixels(texture);
    if (art == nullptr) return false;
  }
  SDL_RenderFlush(renderer_);  // whatever SDL has queued goes first, to keep the drawing order
  const SDL_Rect box = Letterbox();
  const float scale = OutputScale();
  const Vec2 offset{static_cast<float>(box.x), static_cast<float>(box.y)};
  BlitParallelogram(surface_.get(), box, art, origin * scale + offset, axisU * scale, axisV * scale, tint);
  return true;
}

SurfacePtr RenderDevice::ReadPixels() const {
  const int w = OutputWidth();
  const int h = OutputHeight();
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) {
    Log::Error(std::string("Render device: cannot create a surface to read the frame: ") + SDL_GetError());
    return nullptr;
  }
  // Reads are relative to the viewport; read the whole output, then restore the mapping.
  SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
  SDL_RenderSetViewport(renderer_, nullptr);
  const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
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
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (IMG_SavePNG(pixels.get(), path.c_str()) != 0) {
    Log::Error("Screenshot " + path + ": cannot write the PNG: " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
