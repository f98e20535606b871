#pragma once
// A modal message with one confirm button: it fades in a sentence about a booster or an amount of
// coins, takes input once it is fully shown, and on confirm lets go of input at once, fades out
// and calls back whoever asked. Asked through OnShowMessageBoost and OnShowMessageCoins; a new
// request replaces the text and the callback and fades in again from where the fade stands.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/Booster.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class PreInterstitialCanvas : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  using Completed = std::function<void()>;

  // Authored; when left empty, the canvas group on this component's own object.
  engine::Handle<engine::ui::CanvasGroup> CanvasGroup;
  engine::Handle<engine::ui::TextLabel> _messageText;
  engine::Handle<engine::ui::Button> _confirm;
  // The pending request's completion; it stays set after the confirm.
  Completed OnConfirm;

  static inline engine::Event<Booster, Completed> OnShowMessageBoost;
  static inline engine::Event<int, Completed> OnShowMessageCoins;

  void Awake() override;
  void Start() override;

  // The confirm button takes clicks (from the end of a fade-in to the next confirm).
  bool TakesInput() const { return inputOn_; }
  const std::string& Message() const { return _message; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Show(Booster booster, Completed completed);
  void Show(int booster, Completed completed);
  void Show(Completed completed);
  engine::Task<> FadeIn(unsigned request);
  void Confirm();
  void SetInput(bool on);

  std::string _message;
  bool inputOn_ = false;
  unsigned request_ = 0;
};

}  // namespace game
