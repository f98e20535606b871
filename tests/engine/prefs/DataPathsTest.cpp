/*
 * Checks how the folders for saved data and for the cloud copy are chosen from command-line
 * overrides and environment variables. Resolve is tested for the choice alone and hands its error
 * back as text; Prepare makes the same choice, then creates the data folder and logs what went
 * wrong. The environment is a fake lookup passed in by the test, so the variables of the machine
 * running it play no part. The folders that Prepare creates lie in a temporary folder.
 */
#include "engine/prefs/DataPaths.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The lambda owns its map, so a caller may pass a temporary. A missing name gives nullopt while a
// variable set to nothing gives an empty string; the cases below need both.
EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DataPaths, ResolvesTheDataAndCloudFolders) {
  struct Case {
    const char* name;
    DataPaths::Overrides overrides;
    std::map<std::string, std::string> environment;
    fs::path dataDir;
    fs::path cloudDir;
  };
  // Without its own override the cloud folder sits beside the data folder, not in it:
  // /srv/play/save gives /srv/play/inkguard-cloud. The trailing slash matters because the parent
  // path of "/srv/play/save/" is "/srv/play/save" itself. An empty or relative XDG_DATA_HOME is
  // passed over in favour of HOME, whereas a relative override is taken from the current folder.
  const std::vector<Case> cases = {
      {"override wins over XDG",
       {"/srv/play/save", std::nullopt},
       {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
       "/srv/play/save",
       "/srv/play/inkguard-cloud"},
      {"override with a trailing slash",
       {"/srv/play/save/", std::nullopt},
       {{"HOME", "/h"}},
       "/srv/play/save",
       "/srv/play/inkguard-cloud"},
      {"both overrides", {"/a/data", "/b/cloud"}, {{"HOME", "/h"}}, "/a/data", "/b/cloud"},
      {"XDG absolute",
       {},
       {{"XDG_DATA_HOME", "/x/share"}, {"HOME", "/h"}},
       "/x/share/inkguard",
       "/x/share/inkguard-cloud"},
      {"XDG empty",
       {},
       {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
       "/h/.local/share/inkguard",
       "/h/.local/share/inkguard-cloud"},
      {"XDG relative",
       {},
       {{"XDG_DATA_HOME", "rel/share"}, {"HOME", "/h"}},
       "/h/.local/share/inkguard",
       "/h/.local/share/inkguard-cloud"},
      {"no XDG", {}, {{"HOME", "/h/"}}, "/h/.local/share/inkguard", "/h/.local/share/inkguard-cloud"},
      {"relative override",
       {"saves", std::nullopt},
       {{"HOME", "/h"}},
       fs::current_path() / "saves",
       fs::current_path() / "inkguard-cloud"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto paths = DataPaths::Resolve(c.overrides, FakeEnvironment(c.environment), error);
    ASSERT_TRUE(paths.has_value()) << error;
    EXPECT_EQ(paths->DataDir(), c.dataDir);
    EXPECT_EQ(paths->CloudDir(), c.cloudDir);
  }
}

TEST(DataPaths, RefusesWhenNoFolderCanBeNamed) {
  struct Case {
    const char* name;
    // An override that is absent (nullopt) falls back to the environment; one that is present but
    // empty is an error, even with a usable HOME.
    DataPaths::Overrides overrides;
    std::map<std::string, std::string> environment;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"nothing set", {}, {}, "pass --data-dir"},
      {"HOME empty", {}, {{"HOME", ""}}, "pass --data-dir"},
      {"HOME relative, XDG relative", {}, {{"HOME", "h"}, {"XDG_DATA_HOME", "x"}}, "pass --data-dir"},
      {"empty --data-dir", {"", std::nullopt}, {{"HOME", "/h"}}, "--data-dir is empty"},
      {"empty --cloud-dir", {std::nullopt, ""}, {{"HOME", "/h"}}, "--cloud-dir is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(DataPaths::Resolve(c.overrides, FakeEnvironment(c.environment), error).has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(DataPaths, PrepareCreatesTheDataFolderAndItsParents) {
  testsupport::TempFolder temp;
  LogCapture log;
  auto paths = DataPaths::Prepare({}, FakeEnvironment({{"XDG_DATA_HOME", (temp.Path() / "a" / "b").string()}}));
  ASSERT_TRUE(paths.has_value()) << log.Dump();
  EXPECT_TRUE(fs::is_directory(temp.Path() / "a" / "b" / "inkguard"));
  EXPECT_FALSE(fs::exists(paths->CloudDir()));  // made by whoever writes there
  // Again, with the folder already there.
  EXPECT_TRUE(
      DataPaths::Prepare({}, FakeEnvironment({{"XDG_DATA_HOME", (temp.Path() / "a" / "b").string()}})).has_value());
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0) << log.Dump();
}

TEST(DataPaths, PrepareReportsAFolderThatCannotBeMade) {
  testsupport::TempFolder temp;
  testsupport::WriteFile(temp.Path() / "plain-file", "x");
  LogCapture log;
  // A path that leads through a plain file cannot be created by any user, root included, which
  // taking away permissions would not ensure.
  const fs::path wanted = temp.Path() / "plain-file" / "data";
  EXPECT_FALSE(DataPaths::Prepare({wanted, std::nullopt}, FakeEnvironment({})).has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Data folder " + wanted.string() + " cannot be created")) << log.Dump();

  log.Clear();
  // With nothing to choose from, Prepare logs the advice that Resolve returns through its error
  // argument.
  EXPECT_FALSE(DataPaths::Prepare({}, FakeEnvironment({})).has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "pass --data-dir")) << log.Dump();
}

}  // namespace
