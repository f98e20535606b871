#include "engine/templates/JsonFile.h"

#include <set>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/core/StrCat.h"

namespace engine {
namespace {

// Thrown from the parser callback to stop parsing at once; never leaves this file.
struct Refusal {
  std::string reason;
};

TemplateError FileError(const std::string& path, std::string reason) { return {path, {}, {}, std::move(reason)}; }

}  // namespace

TemplateResult<nlohmann::json> ReadJsonFile(const std::string& path, const JsonLimits& limits) {
  // Opened without blocking and examined before reading: a fifo or a device in a file's place is
  // refused, and so is a file over the cap, before any of it is held in memory.
  FileReadResult read = ReadFileCapped(path, {limits.maxBytes, true});
  if (!read.Ok()) return FileError(path, read.reason);
  const std::string& text = read.text;

  // Keys seen in each open object (arrays get an unused entry so that the stack follows nesting).
  std::vector<std::set<std::string, std::less<>>> openKeys;
  const auto callback = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // depth counts the containers already open around this one.
        if (depth + 1 > limits.maxDepth) throw Refusal{StrCat("nested deeper than ", limits.maxDepth, " levels")};
        openKeys.emplace_back();
        break;
      case Event::object_end:
      case Event::array_end:
        if (!openKeys.empty()) openKeys.pop_back();
        break;
      case Event::key: {
        const auto& key = parsed.get_ref<const std::string&>();
        if (!openKeys.empty() && !openKeys.back().insert(key).second)
          throw Refusal{StrCat("key \"", key, "\" appears twice in one object")};
        break;
      }
      case Event::value:
        break;
    }
    return true;
  };

  try {
    return nlohmann::json::parse(text, callback);
  } catch (const Refusal& refusal) {
    return FileError(path, refusal.reason);
  } catch (const nlohmann::json::parse_error& e) {
    // what() reads "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ...".
    const std::string what = e.what();
    const auto at = what.find("parse error");
    return FileError(path, "bad JSON" + (at == std::string::npos ? ": " + what : what.substr(at + 11)));
  } catch (const std::exception& e) {
    return FileError(path, StrCat("bad JSON: ", e.what()));
  }
}

}  // namespace engine
