/*
 * Wires the list of other apps: each entry's button opens its own address, and the return button
 * closes the list. A missing button or URL opener is logged and the rest keeps working.
 */
#include "game/screens/OurGamesScreen.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "platform/PlatformKits.h"
#include "platform/url/UrlOpener.h"

namespace game {
namespace {

// The opener is looked up at the click, not at the wiring, so one installed after Start is still
// found.
void OpenAddress(const std::string& url) {
  if (platform::UrlOpener* urls = platform::PlatformKits::Urls()) urls->Open(url);
  else engine::Log::Error("OurGamesScreen: no URL opener is installed; " + url + " is not opened");
}

}  // namespace

void OurGamesScreen::Start() {
  if (engine::ui::Button* back = _return.Get()) back->OnClick().AddListener(engine::Bind(this, &OurGamesScreen::OnReturn));
  else engine::Log::Error("OurGamesScreen on " + Owner().Path() + ": _return is not set");
  for (std::size_t i = 0; i < _btns.size(); ++i) {
    engine::ui::Button* button = _btns[i].Btn.Get();
    if (button == nullptr) {
      engine::Log::Error("OurGamesScreen on " + Owner().Path() + ": _btns[" + std::to_string(i) + "].Btn is not set");
      // Skips just this entry; the ones after it still get their handlers.
      continue;
    }
    // Each handler keeps its own copy of the address, taken now.
    button->OnClick().AddListener(engine::BindCallable<void()>(
        this, static_cast<unsigned>(i + 1), [url = _btns[i].AndroidUrl] { OpenAddress(url); }));
  }
}

void OurGamesScreen::OnReturn() { Close().Forget(); }

}  // namespace game
