#pragma once
// The one way our data files are read: size and nesting are capped before and while parsing, so a
// huge or maliciously deep file is refused with a clear error instead of eating memory or stack.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/templates/TemplateError.h"

namespace engine {

struct JsonLimits {
  std::size_t maxBytes = std::size_t{4} << 20;  // 4 MiB: far above any level, far below trouble
  int maxDepth = 64;                            // nesting of objects and arrays, the outermost counting 1
};

// Reads and parses a JSON file. Refuses a file over the size cap, nesting deeper than the depth
// cap, a key that appears twice in one object (the parser would silently keep only the last), and
// bad JSON (the reason gives line and column).
TemplateResult<nlohmann::json> ReadJsonFile(const std::string& path, const JsonLimits& limits = {});

}  // namespace engine
