#pragma once
// Keeps a label on the same object showing a term in the current language, again after every
// change of language.

#include <string>

#include "engine/scene/Component.h"

namespace engine {

class LocalizedLabel : public Component {
 public:
  const std::string& Term() const { return term_; }
  void SetTerm(std::string term);

  void OnEnable() override;
  void OnDisable() override;
  // Writes the translation into the label now.
  void Refresh();

 private:
  std::string term_;
};

}  // namespace engine
