/*
 * Keeps an entry's age and its label in step, and registers the label reference as a field for the
 * component registry.
 */
#include "packages/quillon/Runtime/AgeOption.h"

#include <string>

#include "engine/templates/ComponentRegistry.h"

namespace Velmora::Quillon {

void AgeOption::SetAge(int age) {
  _age = age;
  if (engine::ui::TextLabel* label = _ageText.Get()) label->SetText(std::to_string(age));
}

void AgeOption::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AgeOption>("AgeOption").Field("_ageText", &AgeOption::_ageText);
}

}  // namespace Velmora::Quillon
