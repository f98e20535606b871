#pragma once
// Sanitizer builds only: the system's graphics driver is unloaded while the window closes, and a
// leak inside an unloaded library reaches LeakSanitizer as "<unknown module>", which no
// suppression can name. Pinning the graphics and D-Bus libraries that are loaded at that moment
// keeps them mapped until the process ends, so tools/lsan-suppressions.txt can name them and only
// them. Does nothing in other builds.

namespace app {

void PinSystemLibrariesForLeakReports();

}  // namespace app
