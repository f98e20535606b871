#include "engine/render/Texture.h"

namespace engine {

std::unique_ptr<Texture> Texture::OfSdl(SDL_Texture* texture) {
  if (texture == nullptr) return nullptr;
  std::unique_ptr<Texture> t(new Texture());
  t->sdl_ = texture;
  SDL_QueryTexture(texture, nullptr, nullptr, &t->width_, &t->height_);
  return t;
}

std::unique_ptr<Texture> Texture::OfPixels(SDL_Surface* argbPixels) {
  if (argbPixels == nullptr) return nullptr;
  std::unique_ptr<Texture> t(new Texture());
  t->pixels_ = argbPixels;
  t->width_ = argbPixels->w;
  t->height_ = argbPixels->h;
  return t;
}

Texture::~Texture() {
  if (sdl_ != nullptr) SDL_DestroyTexture(sdl_);
  if (pixels_ != nullptr) SDL_FreeSurface(pixels_);
}

}  // namespace engine
