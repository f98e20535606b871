#include "engine/templates/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "engine/core/StrCat.h"

namespace engine {
namespace {

// Thrown from the parser callback to stop parsing at once; never leaves this file.
struct Refusal {
  std::string reason;
};

TemplateError FileError(const std::string& path, std::string reason) { return {path, {}, {}, std::move(reason)}; }

std::string OverSize(std::size_t limit) { return StrCat("file is larger than the ", limit, "-byte limit"); }

}  // namespace

TemplateResult<nlohmann::json> ReadJsonFile(const std::string& path, const JsonLimits& limits) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return FileError(path, "file not found");
  if (!std::filesystem::is_regular_file(status)) return FileError(path, "not a regular file");
  // Refuse before reading when the size is known; the bounded read below catches a file that grows.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > limits.maxBytes) return FileError(path, OverSize(limits.maxBytes));

  std::ifstream in(path, std::ios::binary);
  if (!in) return FileError(path, "cannot be opened");
  std::string text;
  if (!ec) text.reserve(static_cast<std::size_t>(size));
  std::vector<char> chunk(std::size_t{64} << 10);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (text.size() > limits.maxBytes) return FileError(path, OverSize(limits.maxBytes));
  }
  if (in.bad()) return FileError(path, "cannot be read");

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
