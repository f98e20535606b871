#pragma once
// An opener that launches nothing: each accepted address becomes a log line and joins Opened().
// What tests, CI and scripted runs use (the setting url-opening=log).

#include <string>
#include <vector>

#include "platform/url/UrlOpener.h"

namespace platform {

class LoggedUrlOpener : public UrlOpener {
 public:
  // The accepted addresses, in order.
  const std::vector<std::string>& Opened() const { return opened_; }

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::vector<std::string> opened_;
};

}  // namespace platform
