/*
 * Passes an already checked address to SDL; a nonzero result is logged with SDL's error text and
 * returned as false.
 */
#include "platform/url/SdlUrlOpener.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace platform {

bool SdlUrlOpener::Launch(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Log::Error(engine::StrCat("Open URL ", url, ": ", SDL_GetError()));
    return false;
  }
  engine::Log::Info(engine::StrCat("Opened URL ", url));
  return true;
}

}  // namespace platform
