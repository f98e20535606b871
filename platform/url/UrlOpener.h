#pragma once
// Hands a web address to the system (the desktop's browser). Every opener checks the address
// first and launches nothing for one it refuses: only http and https addresses with a host, in
// printable ASCII (non-ASCII must be percent-encoded), with no whitespace or control character and
// no leading '-' (the system opener takes its argument on a command line).

#include <string>
#include <string_view>

namespace platform {

// Whether the address may be opened; false with the reason in `why`.
bool CheckUrl(std::string_view url, std::string& why);

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // Checks the address and launches it; false, with an error logged, when the address is refused
  // (nothing is launched) or the system could not open it.
  bool Open(std::string_view url);

 protected:
  // Only called with an address that passed CheckUrl. False, logged, when the system failed.
  virtual bool Launch(const std::string& url) = 0;
};

}  // namespace platform
