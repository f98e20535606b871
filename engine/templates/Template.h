#pragma once
// A parsed template or scene file, ready to be instantiated any number of times (see
// TemplateLoader). Loading checks the file's outer shape; the objects, components and fields are
// checked as they are built, against the registry of the loader that builds them.
//
//   template: {"format": 1, "root": {object}}
//   scene:    {"format": 1, "objects": [objects]}
//
// The object format is described in docs/templates.md.

#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/templates/JsonFile.h"
#include "engine/templates/TemplateError.h"

namespace engine {

class Template {
 public:
  enum class Kind { Object, Scene };
  static constexpr int kFormat = 1;
  // Objects one file may build, children included, and components on them all; a file with more
  // is refused at load.
  static constexpr std::size_t kMaxObjects = 1000;
  static constexpr std::size_t kMaxComponents = 10000;

  static TemplateResult<std::shared_ptr<const Template>> Load(const std::string& path, Kind kind,
                                                              const JsonLimits& limits = {});

  const std::string& Path() const { return path_; }
  Kind GetKind() const { return kind_; }
  // The root objects as an array: the one root of a template, the objects of a scene.
  const nlohmann::json& Roots() const { return roots_; }

 private:
  Template(std::string path, Kind kind, nlohmann::json roots)
      : path_(std::move(path)), kind_(kind), roots_(std::move(roots)) {}

  std::string path_;
  Kind kind_;
  nlohmann::json roots_;
};

}  // namespace engine
