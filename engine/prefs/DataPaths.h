#pragma once
// Where the game keeps its files: the data folder (preferences, pictures) and, beside it, the
// folder the cloud stand-in writes to, so that deleting the data folder leaves the cloud copy.
//
// Data folder: the --data-dir override, else $XDG_DATA_HOME/inkguard when that is set, non-empty
// and absolute, else $HOME/.local/share/inkguard. Cloud folder: the --cloud-dir override, else
// <parent of the data folder>/inkguard-cloud.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Reads one environment variable; nullopt when it is not set. Injected so tests never touch the
// process environment.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process environment (getenv).
EnvironmentLookup SystemEnvironment();

class DataPaths {
 public:
  struct Overrides {
    std::optional<std::filesystem::path> dataDir;   // --data-dir
    std::optional<std::filesystem::path> cloudDir;  // --cloud-dir
  };

  // Works the folders out without touching the disk. Relative overrides are taken from the current
  // folder. Nullopt with the reason in `error` when no folder can be named (no usable HOME, an
  // empty override).
  static std::optional<DataPaths> Resolve(const Overrides& overrides, const EnvironmentLookup& environment,
                                          std::string& error);

  // Resolves, then creates the data folder and its parents when missing. Failures are logged at
  // error level and answer nullopt; the caller then runs with preferences kept in memory.
  static std::optional<DataPaths> Prepare(const Overrides& overrides, const EnvironmentLookup& environment);

  // Creates the folder and its parents when missing; false with the reason when it cannot.
  static bool CreateFolder(const std::filesystem::path& folder, std::string& error);

  const std::filesystem::path& DataDir() const { return dataDir_; }
  const std::filesystem::path& CloudDir() const { return cloudDir_; }

 private:
  DataPaths(std::filesystem::path dataDir, std::filesystem::path cloudDir)
      : dataDir_(std::move(dataDir)), cloudDir_(std::move(cloudDir)) {}

  std::filesystem::path dataDir_;
  std::filesystem::path cloudDir_;
};

}  // namespace engine
