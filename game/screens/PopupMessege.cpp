/*
 * Turns four static events into toasts on one shared card. A handler first claims the card through
 * Begin, the handlers with a text of their own then fill it through SetContent, and ShowOn plays
 * the animation. _isProcess is the claim: it is held from Begin until the slide out ends or the
 * content fails, and requests arriving in between are not queued.
 */
#include "game/screens/PopupMessege.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/Tweens.h"

namespace game {

void PopupMessege::Awake() {
  if (!_thisTransform) _thisTransform = Owner().GetComponent<engine::ui::RectTransform>();
  if (!_canvasGroup) _canvasGroup = Owner().GetComponent<engine::ui::CanvasGroup>();
}

void PopupMessege::Start() {
  OnGetMoney.Add(engine::Bind(this, &PopupMessege::ShowMoney));
  OnGetBooster.Add(engine::Bind(this, &PopupMessege::ShowBooster));
  NotEnoughtMoney.Add(engine::Bind(this, &PopupMessege::Show));
  NotStitial.Add(engine::Bind(this, &PopupMessege::ShowNoStitial));
}

// A caller that gets true must go on to ShowOn or fail in SetContent, since those two release the
// claim; returning in any other way would block later toasts for good.
bool PopupMessege::Begin() {
  if (_isProcess) return false;
  _isProcess = true;
  return true;
}

template <typename BuildText>
bool PopupMessege::SetContent(bool smile, BuildText build) {
  // A toast whose text cannot be built lets go of the card, so that later toasts still show.
  try {
    engine::ui::TextLabel* label = _memssegeText.Get();
    // Thrown so that a missing label takes the same path as a failed build: logged, claim
    // released, false returned.
    if (label == nullptr) throw std::runtime_error("_memssegeText is not set");
    // Built before the faces and the label are touched, so a failure leaves the card's content as
    // it was.
    std::string text = build();
    if (engine::GameObject* face = _catSmile.Get()) face->SetActive(smile);
    if (engine::GameObject* face = _catSad.Get()) face->SetActive(!smile);
    label->SetText(std::move(text));
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PopupMessege on ") + Owner().Path() + ": toast dropped: " + e.what());
  }
  _isProcess = false;
  return false;
}

void PopupMessege::ShowMoney(int money) {
  if (!Begin()) return;
  if (!SetContent(true, [money] {
        return engine::FormatText(engine::Localization::Get().Translate("MoneyPop"), std::to_string(money));
      }))
    return;
  ShowOn();
}

void PopupMessege::ShowBooster(Booster booster) {
  if (!Begin()) return;
  if (!SetContent(true, [booster] {
        const auto& l = engine::Localization::Get();
        // Two lookups: the booster's name plus "_loc" is itself a term, and its translation fills
        // the placeholder of BoosterPop.
        return engine::FormatText(l.Translate("BoosterPop"), l.Translate(BoosterName(booster) + "_loc"));
      }))
    return;
  ShowOn();
}

void PopupMessege::Show() {
  if (!Begin()) return;
  if (!SetContent(false, [] { return engine::Localization::Get().Translate("NEM"); })) return;
  ShowOn();
}

void PopupMessege::ShowNoStitial() {
  if (!Begin()) return;
  ShowOn();
}

void PopupMessege::ShowTest() { ShowNoStitial(); }

engine::Task<> PopupMessege::ShowOn() {
  engine::Handle<PopupMessege> self(this);
  // Copied once, so the slide out mirrors the slide in even if _height changes meanwhile: with 200
  // the card goes to y 200 and later to y -200.
  const float height = _height;
  // The fade is not awaited; it runs beside the slide and takes the same 0.5 s.
  engine::tween::FadeAlpha(_canvasGroup.Get(), 1.0f, kSlideSeconds);
  engine::tween::Tween slideIn = engine::tween::MoveAnchored(_thisTransform.Get(), {0.0f, height}, kSlideSeconds,
                                                             engine::tween::Ease::OutBack);
  co_await slideIn;
  co_await engine::Delay(kHoldMs);
  PopupMessege* toast = self.Get();
  if (toast == nullptr) co_return;
  engine::tween::FadeAlpha(toast->_canvasGroup.Get(), 0.0f, kSlideSeconds);
  engine::tween::Tween slideOut = engine::tween::MoveAnchored(toast->_thisTransform.Get(), {0.0f, -height},
                                                              kSlideSeconds, engine::tween::Ease::OutBack);
  co_await slideOut;
  // Released only after the slide out, so a toast keeps the card for about 0.5 + 1 + 0.5 = 2 s.
  if (PopupMessege* after = self.Get()) after->_isProcess = false;
}

}  // namespace game
