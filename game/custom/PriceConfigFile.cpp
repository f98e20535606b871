/*
 * Turns a price file into a shared, read-only PriceConfig in two passes. The FieldKind readers map
 * the JSON onto the structs, then the filled table is checked for what reading one record cannot
 * show, such as duplicates. The first problem ends the load with an error that names the path and
 * the field, so a caller gets a whole table or none. Get puts a cache in front of Load.
 */
#include "game/custom/PriceConfigFile.h"

#include <set>

#include "engine/core/StrCat.h"
#include "engine/render/RenderFieldKinds.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/DataFile.h"
#include "engine/templates/FieldReader.h"
#include "game/level/CharacterViewDataFile.h"

namespace engine {

// A full set's price and a row's price have the same shape.
template <typename Entry>
struct PriceEntryKind {
  static bool Read(FieldReader& reader, const nlohmann::json& value, Entry& out) {
    // The record is read into a local first, so a failed read leaves `out` as it was.
    Entry entry;
    if (!ReadRecord(reader, value, {Key("BuyName", entry.BuyName), Key("Price", entry.Price)})) return false;
    out = std::move(entry);
    return true;
  }
};
template <>
struct FieldKind<game::CustomBuyData> : PriceEntryKind<game::CustomBuyData> {};
template <>
struct FieldKind<game::ShopData> : PriceEntryKind<game::ShopData> {};

template <>
struct FieldKind<game::PartialPriceData> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, game::PartialPriceData& out) {
    game::PartialPriceData entry;
    if (!ReadRecord(reader, value, {Key("Type", entry.Type), Key("KeysPryce", entry.KeysPryce)})) return false;
    out = std::move(entry);
    return true;
  }
};

}  // namespace engine

namespace game {
namespace {

const engine::ComponentRegistry& CategoryNames() {
  // Built on the first call and then kept. It needs just the PartialType names, because Type is
  // the one enum field in a price record.
  static const engine::ComponentRegistry registry = [] {
    engine::ComponentRegistry r;
    r.RegisterEnum<PartialType>("PartialType", PartialTypeNames());
    return r;
  }();
  return registry;
}

// The reason a list of prices is refused, empty when it is sound; `at` is the field of the list.
template <typename Entry>
std::string CheckPrices(const std::vector<Entry>& entries, const std::string& at, std::string& field) {
  std::set<std::string, std::less<>> seen;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    // Set before the checks, so a failure only has to append the member: with `at`
    // "partialPriceDatas[1].KeysPryce" and i = 2, a negative price is reported at
    // "partialPriceDatas[1].KeysPryce[2].Price".
    field = engine::StrCat(at, "[", i, "]");
    if (entry.BuyName.empty()) {
      field += ".BuyName";
      return "missing or empty";
    }
    if (entry.Price < 0) {
      field += ".Price";
      return engine::StrCat("must not be negative, got ", entry.Price);
    }
    // The set lives for one call, so a key may have a price in the full-set list and another in
    // each category.
    if (!seen.insert(entry.BuyName).second) {
      field += ".BuyName";
      return engine::StrCat("\"", entry.BuyName, "\" is priced twice");
    }
  }
  return {};
}

}  // namespace

engine::TemplateResult<std::shared_ptr<const PriceConfig>> PriceConfigFile::Load(const std::string& path) {
  const auto fail = [&path](std::string field, std::string reason) {
    return engine::TemplateError{path, {}, std::move(field), std::move(reason)};
  };
  engine::TemplateResult<nlohmann::json> read = engine::ReadDataFile(
      path, CharacterViewDataFile::Resolve(path), kFormat, {"customBuyDatas", "partialPriceDatas"});
  if (!read) return read.Error();

  static const engine::ObjectIds kNoObjects;
  auto config = std::make_shared<PriceConfig>();
  for (const auto& [key, value] : read.Value().items()) {
    if (key == "format") continue;
    engine::FieldReader reader(value, CategoryNames(), kNoObjects);
    // Any key other than "format" and "customBuyDatas" is read as the category list, so a new
    // top-level key needs its own branch here.
    const bool ok = key == "customBuyDatas" ? reader.Read(config->customBuyDatas) : reader.Read(config->partialPriceDatas);
    if (!ok) return fail(key + reader.FailureLabel(), reader.Failure());
  }

  std::string field;
  if (std::string why = CheckPrices(config->customBuyDatas, "customBuyDatas", field); !why.empty())
    return fail(field, why);
  std::set<PartialType> categories;
  for (std::size_t i = 0; i < config->partialPriceDatas.size(); ++i) {
    const PartialPriceData& category = config->partialPriceDatas[i];
    const std::string at = engine::StrCat("partialPriceDatas[", i, "]");
    // PriceConfig::Category stops at the first match, so the prices of a second entry with the
    // same type could never be found.
    if (!categories.insert(category.Type).second)
      return fail(at + ".Type", engine::StrCat("the category ", PartialTypeName(category.Type), " is given twice"));
    if (std::string why = CheckPrices(category.KeysPryce, at + ".KeysPryce", field); !why.empty())
      return fail(field, why);
  }
  return std::shared_ptr<const PriceConfig>(std::move(config));
}

engine::TemplateResult<std::shared_ptr<const PriceConfig>> PriceConfigFile::Get(const std::string& path) {
  static engine::DataFileCache<PriceConfig> cache;
  // The cache is keyed by the resolved path, while Load gets the path as given and resolves it
  // itself, so errors show the caller's spelling.
  return cache.Get(CharacterViewDataFile::Resolve(path), [&path] { return Load(path); });
}

}  // namespace game
