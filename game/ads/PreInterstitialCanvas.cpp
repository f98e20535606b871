/*
 * Shows a one-button message and calls the asker back on confirm. A request from either event puts
 * its text together, then the shared Show stores the callback and starts a numbered fade-in, whose
 * end turns input on through SetInput. Confirm turns input off, starts the fade-out and runs the
 * callback. inputOn_ gates Confirm, and request_ lets an overtaken fade-in end without effect.
 */
#include "game/ads/PreInterstitialCanvas.h"

#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

void PreInterstitialCanvas::Awake() {
  if (!CanvasGroup) CanvasGroup = Owner().GetComponent<engine::ui::CanvasGroup>();
  // Input starts as the confirm button was authored.
  if (engine::ui::Button* button = _confirm.Get()) inputOn_ = button->Interactable();
}

void PreInterstitialCanvas::Start() {
  // The template arguments pick the overload of Show, which the bare name leaves open.
  OnShowMessageBoost.Add(engine::Bind<PreInterstitialCanvas, void, Booster, Completed>(this, &PreInterstitialCanvas::Show));
  OnShowMessageCoins.Add(engine::Bind<PreInterstitialCanvas, void, int, Completed>(this, &PreInterstitialCanvas::Show));
  if (engine::ui::Button* button = _confirm.Get())
    button->OnClick().AddListener(engine::Bind(this, &PreInterstitialCanvas::Confirm));
}

void PreInterstitialCanvas::Show(Booster booster, Completed completed) {
  _message = engine::Localization::Get().Translate(BoosterName(booster) + "_loc");
  Show(std::move(completed));
}

void PreInterstitialCanvas::Show(int booster, Completed completed) {
  _message = std::to_string(booster) + " " + engine::Localization::Get().Translate("coins");
  Show(std::move(completed));
}

void PreInterstitialCanvas::Show(Completed completed) {
  // The formatter copies a stray brace as it stands, so no translation can break the message.
  const std::string format = engine::Localization::Get().Translate("Message");
  // An earlier request that was not confirmed loses its callback here without a call.
  OnConfirm = std::move(completed);
  if (engine::ui::TextLabel* label = _messageText.Get()) label->SetText(engine::FormatText(format, _message));
  FadeIn(++request_).Forget();
}

// The component may be destroyed during the fade, so afterwards it is reached through the handle.
// If request 2 comes while request 1 fades, request_ is 2 and the first routine ends at 2 != 1
// without touching input.
engine::Task<> PreInterstitialCanvas::FadeIn(unsigned request) {
  engine::Handle<PreInterstitialCanvas> self(this);
  engine::tween::Tween fade = engine::tween::FadeAlpha(CanvasGroup.Get(), 1.0f, kFadeSeconds);
  const bool completed = co_await fade;
  PreInterstitialCanvas* canvas = self.Get();
  // Only the latest request's fade turns input on.
  if (canvas == nullptr || !completed || canvas->request_ != request) co_return;
  canvas->SetInput(true);
}

void PreInterstitialCanvas::Confirm() {
  if (!inputOn_) return;
  // Input goes off before the fade and the callback, so a second click returns at the check above.
  SetInput(false);
  engine::tween::FadeAlpha(CanvasGroup.Get(), 0.0f, kFadeSeconds);
  if (OnConfirm) OnConfirm();
}

void PreInterstitialCanvas::SetInput(bool on) {
  inputOn_ = on;
  if (engine::ui::Button* button = _confirm.Get()) button->SetInteractable(on);
  // The whole message takes the pointer, or lets it through to the game beneath while hidden.
  if (engine::ui::CanvasGroup* group = CanvasGroup.Get()) {
    group->SetInteractable(on);
    group->SetBlocksRaycasts(on);
  }
}

void PreInterstitialCanvas::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PreInterstitialCanvas>("PreInterstitialCanvas")
      .Field("CanvasGroup", &PreInterstitialCanvas::CanvasGroup)
      .Field("_messageText", &PreInterstitialCanvas::_messageText)
      .Field("_confirm", &PreInterstitialCanvas::_confirm);
}

}  // namespace game
