#pragma once
// A dropdown: a list of text options with one chosen (value, the option's index). A click opens
// the list of options over everything else on its canvas; clicking an option chooses it and
// closes the list, clicking beside the list closes it. Every change of the value raises
// OnValueChanged with the new index.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Dropdown : public Selectable {
 public:
  static constexpr float kRowHeight = 80.0f;

  const std::vector<std::string>& Options() const { return options_; }
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& options);

  int Value() const { return value_; }
  // Kept inside the options; 0 with none.
  void SetValue(int index);
  UiEvent<int>& OnValueChanged() { return onValueChanged_; }

  // The label that shows the chosen option.
  void SetCaption(TextLabel* caption) { caption_ = caption; RefreshShownValue(); }
  void RefreshShownValue();

  bool IsExpanded() const { return list_.IsAlive() && !list_->IsDestroyRequested(); }
  void Show();
  void Hide();

  bool TakesClick() const override { return true; }
  void OnPointerClick(const PointerData& data) override;
  void OnDisable() override { Hide(); }

 private:
  std::vector<std::string> options_;
  int value_ = 0;
  Handle<TextLabel> caption_;
  Handle<GameObject> list_;
  UiEvent<int> onValueChanged_;
};

}  // namespace engine::ui
