/*
 * An address-sanitizer build walks the libraries loaded at the time of the call, selects some by
 * path and takes one more reference on each. Other builds get an empty function, so callers need
 * no condition.
 */
#include "app/LeakReports.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define INKGUARD_HAS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define INKGUARD_HAS_ASAN 1
#endif

#ifdef INKGUARD_HAS_ASAN
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace app {

#ifdef INKGUARD_HAS_ASAN
namespace {

// The graphics stack (GL, EGL, GLX, the DRI and gallium drivers) and D-Bus.
bool IsPinned(const std::string& path) {
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  return path.find("/dri/") != std::string::npos || name.rfind("libGL", 0) == 0 || name.rfind("libEGL", 0) == 0 ||
         name.rfind("libgallium", 0) == 0 || name.rfind("libdbus-1", 0) == 0;
}

}  // namespace

void PinSystemLibrariesForLeakReports() {
  std::vector<std::string> loaded;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
          static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        return 0;
      },
      &loaded);
  // Reopening waits until the walk is over, because dl_iterate_phdr holds a loader lock during its
  // callbacks. RTLD_NOLOAD keeps this from loading anything new.
  for (const std::string& path : loaded)
    if (IsPinned(path)) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // a reference never released
}
#else
void PinSystemLibrariesForLeakReports() {}
#endif

}  // namespace app
