#pragma once
// Fixture for tests of components as template files describe them: a registry, a loader, and
// Load(components) that writes a one-object template with those components (JSON text of the
// "components" array's items) into the test's own folder and instantiates it.

#include <string>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

class ComponentFileTest : public EngineTest {
 protected:
  engine::TemplateResult<engine::GameObject*> Load(const std::string& components) {
    // A file per load: the loader caches parsed files by path.
    const auto file = folder_.Path() / ("thing" + std::to_string(++files_) + ".json");
    WriteFile(file, R"({"format": 1, "root": {"name": "Thing", "components": [)" + components + "]}}");
    return loader_.Instantiate(file.string());
  }

  engine::ComponentRegistry registry_;
  engine::TemplateLoader loader_{Eng(), registry_};
  TempFolder folder_;
  int files_ = 0;
};

}  // namespace testsupport
