#pragma once
// One entry of the age list: the age it stands for (0 for the entries that hold none) and the label
// that shows it.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/TextLabel.h"

namespace engine {
class ComponentRegistry;
}

namespace Velmora::Quillon {

class AgeOption : public engine::Component {
 public:
  // 0 until SetAge has run.
  int Age() const { return _age; }
  // Stores the age and writes it into _ageText in decimal digits.
  void SetAge(int age);

  // Authored in the entry template: the label that shows the age.
  engine::Handle<engine::ui::TextLabel> _ageText;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  int _age = 0;
};

}  // namespace Velmora::Quillon
