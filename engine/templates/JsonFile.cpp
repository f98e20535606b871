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

// Builds the document as nlohmann's own DOM builder does, refusing nesting past the cap and a key
// given twice in one object as they come. (The parser's callback form would do the same, but it
// walks the whole enclosing array at the end of every object: a file of many small objects parses
// in quadratic time.)
class CheckingSax : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

 public:
  CheckingSax(nlohmann::json& document, int maxDepth) : Base(document, true), maxDepth_(maxDepth) {}

  bool start_object(std::size_t elements) {
    Open();
    return Base::start_object(elements);
  }
  bool end_object() {
    openKeys_.pop_back();
    return Base::end_object();
  }
  bool start_array(std::size_t elements) {
    Open();
    return Base::start_array(elements);
  }
  bool end_array() {
    openKeys_.pop_back();
    return Base::end_array();
  }
  bool key(std::string& name) {
    if (!openKeys_.back().insert(name).second) throw Refusal{StrCat("key \"", name, "\" appears twice in one object")};
    return Base::key(name);
  }

 private:
  void Open() {
    if (static_cast<int>(openKeys_.size()) + 1 > maxDepth_)
      throw Refusal{StrCat("nested deeper than ", maxDepth_, " levels")};
    openKeys_.emplace_back();  // arrays get an unused entry so that the stack follows nesting
  }

  int maxDepth_;
  std::vector<std::set<std::string, std::less<>>> openKeys_;
};

}  // namespace

TemplateResult<nlohmann::json> ReadJsonFile(const std::string& path, const JsonLimits& limits) {
  // Opened without blocking and examined before reading: a fifo or a device in a file's place is
  // refused, and so is a file over the cap, before any of it is held in memory.
  FileReadResult read = ReadFileCapped(path, {limits.maxBytes, true});
  if (!read.Ok()) return FileError(path, read.reason);
  const std::string& text = read.text;

  nlohmann::json document;
  CheckingSax sax(document, limits.maxDepth);
  try {
    nlohmann::json::sax_parse(text, &sax);
    return document;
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
