/*
 * Keeps a chosen index into a list of strings and shows the choice in a caption label. Opening
 * builds a transparent sheet over the whole canvas with one button row per option, and a click on
 * the sheet or on a row ends in Hide. The rows are built from the options and value at that
 * moment, so later changes do not reach a list that is already open.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Puts the value back to 0 without raising onValueChanged_. The reset has to come before the
// refresh, which uses the value as an index once there are options again.
void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  // With three options, 7 becomes 2 and -1 becomes 0; the event is raised only if the clamped
  // index differs from the current one.
  const int clamped = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  if (clamped == value_) return;
  value_ = clamped;
  RefreshShownValue();
  onValueChanged_.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  if (TextLabel* caption = caption_.Get())
    caption->SetText(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)]);
}

void Dropdown::OnPointerClick(const PointerData& /*data*/) {
  if (!IsUsable()) return;
  if (IsExpanded()) Hide();
  else Show();
}

void Dropdown::Show() {
  if (IsExpanded()) return;
  auto* own = Owner().GetComponent<RectTransform>();
  Canvas* canvas = own != nullptr ? own->RootCanvas() : nullptr;
  if (canvas == nullptr) return;
  Engine& engine = GetEngine();
  // The list hangs from the canvas root as its last child, so it lies over everything else.
  GameObject* list = engine.CreateObject("Dropdown List", &canvas->Owner());
  list->AddComponent<RectTransform>()->Stretch();
  // At alpha 0 Image::Draw draws nothing, but the graphic is still a raycast target, so clicks
  // beside the rows land here.
  auto* blocker = list->AddComponent<Image>();
  blocker->SetColor({0, 0, 0, 0});
  list->AddComponent<Button>()->OnClick().AddListener(BindCallable<void()>(this, 0, [this] { Hide(); }));
  const Rect r = own->CanvasRect();
  for (std::size_t i = 0; i < options_.size(); ++i) {
    GameObject* row = engine.CreateObject("Item " + std::to_string(i), list);
    auto* rt = row->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 1});
    // Rows hang down from the dropdown's bottom edge: with r.y at 500 their tops lie at 500, 420
    // and 340.
    rt->SetAnchoredPosition({r.x, r.y - static_cast<float>(i) * kRowHeight});
    rt->SetSizeDelta({r.width, kRowHeight});
    row->AddComponent<Image>()->SetColor(static_cast<int>(i) == value_ ? Color{0.85f, 0.9f, 1.0f, 1.0f}
                                                                         : Color{1.0f, 1.0f, 1.0f, 1.0f});
    const int index = static_cast<int>(i);
    row->AddComponent<Button>()->OnClick().AddListener(BindCallable<void()>(this, 1 + i, [this, index] {
      // The value changes first, so listeners run while the list is still open.
      SetValue(index);
      Hide();
    }));
    GameObject* text = engine.CreateObject("Label", row);
    text->AddComponent<RectTransform>()->Stretch();
    auto* label = text->AddComponent<TextLabel>();
    label->SetText(options_[i]);
    label->SetFontSize(kRowHeight * 0.45f);
  }
  list_ = list;
}

void Dropdown::Hide() {
  if (GameObject* list = list_.Get()) {
    // Hidden at once, whenever the engine carries out the destruction.
    list->SetActive(false);
    GetEngine().Destroy(list);
  }
  list_.Reset();
}

}  // namespace engine::ui
