#pragma once
// The rate-us prompt, opened by the victory panel. Its rate button opens the game's rating address,
// marks the saved record as rated and saves it; its return button closes it. Opening the prompt
// again while it is shown does not wire its buttons a second time, so one press never opens the
// address or saves twice.

#include <string>

#include "engine/routine/Task.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "game/screens/BasePanel.h"

namespace game {

struct SaveData;

class RateUsScreen : public BasePanel {
 public:
  static constexpr int kCompletionsPerPrompt = 20;

  engine::Handle<engine::ui::Button> _return;
  engine::Handle<engine::ui::Button> _rate;
  // Nothing reads it.
  std::string _rateUrlIos;
  // The address the rate button opens.
  std::string _rateUrlAndroid;

  engine::Task<> Close() override;
  engine::Task<> Open() override;

  // The victory panel's rule: the prompt is due when the recorded completions are a positive
  // multiple of 20 and the game has not been rated.
  static bool IsDue(int completedLevels, bool isRated);
  static bool IsDue(const SaveData& data);

 private:
  void OnReturn();
  void RateApp();
};

}  // namespace game
