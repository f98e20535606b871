/*
 * Decides from the saved progress when the prompt is due, and wires its two buttons for as long as
 * it is open.
 */
#include "game/screens/RateUsScreen.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/save/SaveController.h"
#include "game/save/SaveData.h"
#include "platform/PlatformKits.h"
#include "platform/url/UrlOpener.h"

namespace game {

bool RateUsScreen::IsDue(int completedLevels, bool isRated) {
  // The zero test is needed because 0 % 20 is 0, which would make the prompt due before the first
  // completion. Counts of 20 and 40 pass, 21 does not.
  return !isRated && completedLevels != 0 && completedLevels % kCompletionsPerPrompt == 0;
}

bool RateUsScreen::IsDue(const SaveData& data) { return IsDue(data.CompletedLvlCount(), data.IsRated); }

engine::Task<> RateUsScreen::Open() {
  AttachClick(_return.Get(), engine::Bind(this, &RateUsScreen::OnReturn));
  AttachClick(_rate.Get(), engine::Bind(this, &RateUsScreen::RateApp));
  engine::Task<> base = BasePanel::Open();
  co_await base;
}

engine::Task<> RateUsScreen::Close() {
  DetachHandlers();
  engine::Task<> base = BasePanel::Close();
  co_await base;
}

void RateUsScreen::OnReturn() { Close().Forget(); }

void RateUsScreen::RateApp() {
  if (platform::UrlOpener* urls = platform::PlatformKits::Urls()) urls->Open(_rateUrlAndroid);
  else engine::Log::Error("RateUsScreen: no URL opener is installed; " + _rateUrlAndroid + " is not opened");
  // Looked up after the address is opened, so a null controller costs only the record of the
  // rating.
  SaveController* saves = SaveController::Loaded("RateUsScreen", "the rating is not recorded");
  if (saves == nullptr) return;
  saves->SaveData.IsRated = true;
  saves->ForceSave(true);
}

}  // namespace game
