/*
 * Works out the data and cloud folders from overrides and environment variables, then creates the
 * data folder on request. Resolve only computes paths and reports through `error`; Prepare calls
 * it, makes the data folder and logs failures. The cloud folder is named but not created here.
 */
#include "engine/prefs/DataPaths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "inkguard";
constexpr const char* kCloudFolder = "inkguard-cloud";

bool IsUsable(const std::optional<std::string>& value) {
  return value && !value->empty() && fs::path(*value).is_absolute();
}

// "/a/b/" and "/a/./b" both name /a/b; without this the parent of "/a/b/" would be /a/b itself.
fs::path Tidy(fs::path path) {
  path = path.lexically_normal();
  // A trailing slash survives normalising as an empty filename, and taking the parent drops it.
  // The root also has no filename, so it is excluded. The work is purely textual: symbolic links
  // are not followed.
  if (!path.has_filename() && path != path.root_path()) path = path.parent_path();
  return path;
}

// Unlike the environment values, a relative path is accepted: with /home/u as current folder,
// "saves/" becomes /home/u/saves.
std::optional<fs::path> FromOverride(const fs::path& given, const char* flag, std::string& error) {
  if (given.empty()) {
    error = StrCat(flag, " is empty");
    return std::nullopt;
  }
  std::error_code ec;
  fs::path absolute = fs::absolute(given, ec);
  if (ec) {
    error = StrCat(flag, " ", given.string(), ": ", ec.message());
    return std::nullopt;
  }
  return Tidy(absolute);
}

}  // namespace

EnvironmentLookup SystemEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    // Copied at once, because a later change to the environment may invalidate the pointer getenv
    // returned.
    return std::string(value);
  };
}

std::optional<DataPaths> DataPaths::Resolve(const Overrides& overrides, const EnvironmentLookup& environment,
                                            std::string& error) {
  fs::path dataDir;
  if (overrides.dataDir) {
    auto dir = FromOverride(*overrides.dataDir, "--data-dir", error);
    // A bad override ends the search instead of falling back to the environment, so a mistyped
    // flag cannot silently select another folder.
    if (!dir) return std::nullopt;
    dataDir = *dir;
  } else if (auto xdg = environment("XDG_DATA_HOME"); IsUsable(xdg)) {
    dataDir = Tidy(fs::path(*xdg) / kGameFolder);
  } else if (auto home = environment("HOME"); IsUsable(home)) {
    // An empty or relative XDG_DATA_HOME is ignored: it would name a folder that moves with the
    // current folder.
    dataDir = Tidy(fs::path(*home) / ".local" / "share" / kGameFolder);
  } else {
    error = "no data folder: XDG_DATA_HOME and HOME are both unset, empty or relative; pass --data-dir";
    return std::nullopt;
  }

  fs::path cloudDir;
  if (overrides.cloudDir) {
    auto dir = FromOverride(*overrides.cloudDir, "--cloud-dir", error);
    if (!dir) return std::nullopt;
    cloudDir = *dir;
  } else {
    // Relies on dataDir being tidied: /tmp/x gives /tmp/inkguard-cloud.
    cloudDir = dataDir.parent_path() / kCloudFolder;
  }
  return DataPaths(std::move(dataDir), std::move(cloudDir));
}

std::optional<DataPaths> DataPaths::Prepare(const Overrides& overrides, const EnvironmentLookup& environment) {
  std::string error;
  auto paths = Resolve(overrides, environment, error);
  if (!paths) {
    Log::Error(StrCat("Data folder: ", error));
    return std::nullopt;
  }
  if (!CreateFolder(paths->DataDir(), error)) {
    Log::Error(StrCat("Data folder ", paths->DataDir().string(), " cannot be created: ", error));
    return std::nullopt;
  }
  return paths;
}

bool DataPaths::CreateFolder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  // The return value is ignored because it is false for a folder that already exists; only `ec`
  // tells of failure.
  fs::create_directories(folder, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  if (!fs::is_directory(folder, ec)) {
    // `ec` is set when the check itself failed; when clear, something other than a folder has the
    // name.
    error = ec ? ec.message() : "exists and is not a folder";
    return false;
  }
  return true;
}

}  // namespace engine
