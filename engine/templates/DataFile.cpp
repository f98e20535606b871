/*
 * Loads a JSON file and checks the top-level type, then the keys, then the format number, so the
 * first fault found is the one reported; a listed member that is absent passes unreported.
 */
#include "engine/templates/DataFile.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/StrCat.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/JsonFile.h"

namespace engine {

TemplateResult<nlohmann::json> ReadDataFile(const std::string& path, const std::string& filePath, int format,
                                            std::initializer_list<std::string_view> members) {
  const auto fail = [&path](std::string field, std::string reason) {
    return TemplateError{path, {}, std::move(field), std::move(reason)};
  };
  TemplateResult<nlohmann::json> read = ReadJsonFile(filePath);
  if (!read) {
    TemplateError error = read.Error();
    // ReadJsonFile was given only filePath, so the name in its error is replaced.
    error.file = path;
    return error;
  }
  nlohmann::json& document = read.Value();
  if (!document.is_object()) return fail({}, "expected an object at the top, got " + FieldReader::Describe(document));
  for (const auto& [key, value] : document.items())
    if (key != "format" && std::find(members.begin(), members.end(), key) == members.end())
      return fail(key, "unknown key");
  const auto found = document.find("format");
  // The end test guards the dereference, and the integer test keeps get from throwing on a string
  // or accepting 1.0 as 1.
  if (found == document.end() || !found->is_number_integer() || found->get<std::int64_t>() != format)
    return fail("format", StrCat("expected ", format));
  return std::move(document);
}

}  // namespace engine
