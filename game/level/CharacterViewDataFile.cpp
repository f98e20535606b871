/*
 * Reads the looks of the characters from JSON into a shared, read-only CharacterViewData. Get
 * turns the path into a file path and asks the cache, which calls Load when it has to read. Load
 * is strict: the first wrong type, unknown key or missing kind fails the whole file, with an error
 * that names the place. The content directory and the cache live in one function-local static,
 * built on first use.
 */
#include "game/level/CharacterViewDataFile.h"

#include "engine/core/ContentPath.h"
#include "engine/core/StaticReset.h"
#include "engine/core/StrCat.h"
#include "engine/render/RenderFieldKinds.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/DataFile.h"

namespace game {

namespace {

struct Statics {
  std::string contentDir = INKGUARD_CONTENT_DIR;
  engine::DataFileCache<CharacterViewData> cache;
  // The reset puts back the default directory, undoing SetContentDir. It goes through Get(), so it
  // must not run while the static is still being built.
  engine::StaticReset::Id resetId = engine::StaticReset::Register([] { Get().contentDir = INKGUARD_CONTENT_DIR; });
  static Statics& Get() {
    static Statics statics;
    return statics;
  }
};

// The reader needs these names to turn text such as "Bully" into a CharacterType. A new kind must
// be added here too, or files that name it fail to load. The table is built once and then shared.
const engine::ComponentRegistry& KindNames() {
  static const engine::ComponentRegistry registry = [] {
    engine::ComponentRegistry r;
    r.RegisterEnum<CharacterType>("CharacterType", {{"Bully", CharacterType::Bully},
                                                    {"Mursday", CharacterType::Mursday},
                                                    {"Melon", CharacterType::Melon},
                                                    {"Bench", CharacterType::Bench},
                                                    {"Marmon", CharacterType::Marmon},
                                                    {"Tigra", CharacterType::Tigra},
                                                    {"Simba", CharacterType::Simba}});
    return r;
  }();
  return registry;
}

}  // namespace

std::string CharacterViewDataFile::Resolve(const std::string& path) {
  // A leading slash marks an absolute path, which is kept as it is. Anything else is joined to the
  // content directory, so an empty path yields the directory with a slash.
  if (!path.empty() && path.front() == '/') return path;
  return ContentDir() + "/" + path;
}

std::string CharacterViewDataFile::WhyNotNamable(const std::string& path) {
  std::string why;
  // The resolved path is dropped; only the reason written to why matters here.
  engine::ResolveContentPath(ContentDir(), path, why);
  return why;
}

const std::string& CharacterViewDataFile::ContentDir() { return Statics::Get().contentDir; }

void CharacterViewDataFile::SetContentDir(std::string directory) { Statics::Get().contentDir = std::move(directory); }

engine::TemplateResult<std::shared_ptr<const CharacterViewData>> CharacterViewDataFile::Load(const std::string& path) {
  const auto fail = [&path](std::string field, std::string reason) {
    return engine::TemplateError{path, {}, std::move(field), std::move(reason)};
  };
  engine::TemplateResult<nlohmann::json> read = engine::ReadDataFile(path, Resolve(path), kFormat, {"_charactersData"});
  if (!read) return read.Error();
  const nlohmann::json& document = read.Value();
  const auto entries = document.find("_charactersData");
  if (entries == document.end() || !entries->is_array()) return fail("_charactersData", "expected an array");

  // The reader wants a table of objects for references; a data file has no scene objects, so it
  // gets an empty one.
  static const engine::ObjectIds kNoObjects;
  auto data = std::make_shared<CharacterViewData>();
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const nlohmann::json& entry = (*entries)[i];
    const std::string label = engine::StrCat("_charactersData[", i, "]");
    if (!entry.is_object()) return fail(label, "expected an object, got " + engine::FieldReader::Describe(entry));
    ViewData view;
    bool hasType = false;
    // Keys may come in any order. A stage that is left out keeps the default sprite of ViewData,
    // while a misspelt one is an error rather than a silent gap.
    for (const auto& [key, value] : entry.items()) {
      engine::FieldReader reader(value, KindNames(), kNoObjects);
      bool ok = true;
      if (key == "CharacterType") {
        ok = reader.Read(view.CharacterType);
        hasType = true;
      } else if (key == "Stage1") {
        ok = reader.Read(view.Stage1);
      } else if (key == "Stage2") {
        ok = reader.Read(view.Stage2);
      } else if (key == "Stage3") {
        ok = reader.Read(view.Stage3);
      } else if (key == "StageEmotion") {
        ok = reader.Read(view.StageEmotion);
      } else {
        return fail(label + "." + key, "unknown key");
      }
      // The label leads to the exact value: a bad texture in the third entry is reported under
      // _charactersData[2].Stage1, followed by the reader's own label.
      if (!ok) return fail(label + "." + key + reader.FailureLabel(), reader.Failure());
    }
    // The kind has a default value, so a flag is needed to tell a missing key from a real one. Two
    // entries of the same kind are accepted and stay in file order.
    if (!hasType) return fail(label + ".CharacterType", "missing");
    data->_charactersData.push_back(std::move(view));
  }
  return std::shared_ptr<const CharacterViewData>(std::move(data));
}

engine::TemplateResult<std::shared_ptr<const CharacterViewData>> CharacterViewDataFile::Get(const std::string& path) {
  // The resolved path is the key, so a relative and an absolute spelling that resolve alike share
  // one entry, and a changed content directory leads to other keys. Load gets the path as given,
  // which is what its errors show.
  return Statics::Get().cache.Get(Resolve(path), [&path] { return Load(path); });
}

}  // namespace game
