/*
 * Records and logs each address instead of opening it, and reports success to the caller.
 */
#include "platform/url/LoggedUrlOpener.h"

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace platform {

bool LoggedUrlOpener::Launch(const std::string& url) {
  opened_.push_back(url);
  engine::Log::Info(engine::StrCat("Open URL ", url, " (logged only)"));
  return true;
}

}  // namespace platform
