#pragma once
// Opens addresses with SDL's URL opener (the desktop's default browser).

#include "platform/url/UrlOpener.h"

namespace platform {

class SdlUrlOpener : public UrlOpener {
 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace platform
