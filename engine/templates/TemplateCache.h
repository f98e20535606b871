#pragma once
// Parsed templates by path, so that a level instantiated on every replay is read and parsed once.
// Failures are not kept: a file fixed on disk is read again on the next try.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/templates/JsonFile.h"
#include "engine/templates/Template.h"

namespace engine {

class TemplateCache {
 public:
  explicit TemplateCache(JsonLimits limits = {}) : limits_(limits) {}

  TemplateResult<std::shared_ptr<const Template>> Get(const std::string& path, Template::Kind kind);
  void Clear() { templates_.clear(); }
  std::size_t Size() const { return templates_.size(); }

 private:
  JsonLimits limits_;
  std::map<std::pair<std::string, Template::Kind>, std::shared_ptr<const Template>> templates_;
};

}  // namespace engine
