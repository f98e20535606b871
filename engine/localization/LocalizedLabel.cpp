/*
 * Listens for language changes only while enabled, and refreshes on enabling to catch up with
 * changes it missed.
 */
#include "engine/localization/LocalizedLabel.h"

#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"

namespace engine {

void LocalizedLabel::SetTerm(std::string term) {
  term_ = std::move(term);
  // While inactive the term is just stored; OnEnable writes it later.
  if (IsActiveAndEnabled()) Refresh();
}

void LocalizedLabel::OnEnable() {
  Localization::Get().OnLanguageChanged().Add(Bind(this, &LocalizedLabel::Refresh));
  Refresh();
}

void LocalizedLabel::OnDisable() { Localization::Get().OnLanguageChanged().Remove(Bind(this, &LocalizedLabel::Refresh)); }

void LocalizedLabel::Refresh() {
  // An empty term leaves the label's text alone.
  if (term_.empty()) return;
  if (auto* label = Owner().GetComponent<ui::TextLabel>()) label->SetText(Localization::Get().Translate(term_));
}

}  // namespace engine

