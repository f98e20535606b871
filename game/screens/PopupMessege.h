#pragma once
// The toast: a card with a text and a smiling or a sad face that slides in, holds for a second
// and slides out. One at a time: a request while a toast runs is dropped.

#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/Booster.h"

namespace game {

class PopupMessege : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr int kHoldMs = 1000;

  static inline engine::Event<int> OnGetMoney;
  static inline engine::Event<Booster> OnGetBooster;
  static inline engine::Event<> NotEnoughtMoney;
  static inline engine::Event<> NotStitial;

  // The card rests hidden at (0, -_height) and shows at (0, _height).
  float _height = 200.0f;
  // Authored; when left empty, those of the toast's own object.
  engine::Handle<engine::ui::RectTransform> _thisTransform;
  engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
  engine::Handle<engine::ui::TextLabel> _memssegeText;
  engine::Handle<engine::GameObject> _catSmile;
  engine::Handle<engine::GameObject> _catSad;
  bool _isProcess = false;

  void Awake() override;
  void Start() override;

  // The same as the no-interstitial toast; for a control of the scene.
  void ShowTest();

 private:
  void ShowMoney(int money);
  void ShowBooster(Booster booster);
  void Show();
  void ShowNoStitial();

  // Claims the toast; false while one runs.
  bool Begin();
  // Sets faces and text; false (logged, the toast released) when the text cannot be built.
  template <typename BuildText>
  bool SetContent(bool smile, BuildText build);
  engine::Task<> ShowOn();
};

}  // namespace game
