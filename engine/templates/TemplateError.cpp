/*
 * Joins the file and the non-empty parts of an error, in order, with colons.
 */
#include "engine/templates/TemplateError.h"

namespace engine {

std::string TemplateError::Message() const {
  std::string out = file;
  for (const std::string* part : {&objectPath, &field, &reason}) {
    if (part->empty()) continue;
    out += ": ";
    out += *part;
  }
  return out;
}

}  // namespace engine
