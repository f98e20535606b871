#pragma once
// Our data files other than templates (looks, level lists, kits) share one outer shape:
//
//   {"format": N, <the file's own members>}
//
// ReadDataFile reads one through ReadJsonFile and checks that shape: an object at the top, no member
// but "format" and the listed ones, and the format number. Errors name the file as it was asked for.
//
// DataFileCache keeps what a reader made of a file for the whole process (cleared with the
// statics); a failed read is not kept, so a fixed file is read again.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/StaticReset.h"
#include "engine/templates/TemplateError.h"

namespace engine {

// `path` is how the file is named in messages, `filePath` where it is read from.
TemplateResult<nlohmann::json> ReadDataFile(const std::string& path, const std::string& filePath, int format,
                                            std::initializer_list<std::string_view> members);

template <typename T>
class DataFileCache {
 public:
  using Result = TemplateResult<std::shared_ptr<const T>>;

  DataFileCache() : resetId_(StaticReset::Register([this] { entries_.clear(); })) {}
  ~DataFileCache() { StaticReset::Unregister(resetId_); }
  DataFileCache(const DataFileCache&) = delete;
  DataFileCache& operator=(const DataFileCache&) = delete;

  // The kept value for `key`, else what `load` makes (kept only when it succeeds).
  Result Get(const std::string& key, const std::function<Result()>& load) {
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    Result loaded = load();
    if (loaded) entries_.emplace(key, loaded.Value());
    return loaded;
  }

 private:
  std::map<std::string, std::shared_ptr<const T>, std::less<>> entries_;
  StaticReset::Id resetId_;
};

}  // namespace engine
