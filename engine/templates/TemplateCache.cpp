/*
 * Looks files up by path and kind together, so a file cached as one kind never answers a request
 * for the other.
 */
#include "engine/templates/TemplateCache.h"

namespace engine {

TemplateResult<std::shared_ptr<const Template>> TemplateCache::Get(const std::string& path, Template::Kind kind) {
  auto key = std::make_pair(path, kind);
  if (const auto it = templates_.find(key); it != templates_.end()) return it->second;
  auto loaded = Template::Load(path, kind, limits_);
  if (loaded) templates_.emplace(std::move(key), loaded.Value());
  return loaded;
}

}  // namespace engine
