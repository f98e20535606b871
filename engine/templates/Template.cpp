/*
 * Turns a JSON file into an immutable Template after checking only its outer shape: the top-level
 * keys, the format number and the type of the root value. The two kinds differ in the key that
 * holds their roots, but both end up as one array, so the builder walks a template and a scene the
 * same way. Nothing inside the roots is looked at here.
 */
#include "engine/templates/Template.h"

#include "engine/core/StrCat.h"
#include "engine/templates/FieldReader.h"

namespace engine {

TemplateResult<std::shared_ptr<const Template>> Template::Load(const std::string& path, Kind kind,
                                                               const JsonLimits& limits) {
  TemplateResult<nlohmann::json> read = ReadJsonFile(path, limits);
  if (!read) return read.Error();
  nlohmann::json& document = read.Value();
  const auto fail = [&path](std::string field, std::string reason) {
    return TemplateError{path, {}, std::move(field), std::move(reason)};
  };
  if (!document.is_object()) return fail({}, "expected an object at the top, got " + FieldReader::Describe(document));

  const char* rootsKey = kind == Kind::Object ? "root" : "objects";
  const char* otherKey = kind == Kind::Object ? "objects" : "root";
  // Runs before the format and the roots are looked up, so a file of the other kind gets the hint
  // on how to load it rather than a complaint that its roots are missing.
  for (const auto& [key, value] : document.items()) {
    if (key == "format" || key == rootsKey) continue;
    if (key == otherKey)
      return fail(key, kind == Kind::Object ? "this is a scene file; load it as a scene"
                                            : "this is a template file; instantiate it, or load a scene file");
    return fail(key, "unknown key");
  }

  const auto format = document.find("format");
  if (format == document.end()) return fail("format", StrCat("missing; this build reads format ", kFormat));
  // A format of 1.0 or "1" is refused too, as neither is stored as an integer; dump() shows the
  // value as JSON, quotes included.
  if (!format->is_number_integer() || format->get<std::int64_t>() != kFormat)
    return fail("format", StrCat("unsupported format ", format->dump(), "; this build reads format ", kFormat));

  const auto roots = document.find(rootsKey);
  if (roots == document.end()) return fail(rootsKey, "missing");
  nlohmann::json rootArray;
  if (kind == Kind::Object) {
    if (!roots->is_object()) return fail(rootsKey, "expected an object, got " + FieldReader::Describe(*roots));
    rootArray = nlohmann::json::array();
    rootArray.push_back(std::move(*roots));
  } else {
    if (!roots->is_array()) return fail(rootsKey, "expected an array, got " + FieldReader::Describe(*roots));
    rootArray = std::move(*roots);
  }
  // The constructor is private, out of reach of std::make_shared, hence the plain new.
  return std::shared_ptr<const Template>(new Template(path, kind, std::move(rootArray)));
}

}  // namespace engine
