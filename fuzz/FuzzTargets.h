#pragma once
// What each fuzz target does with one input. The libFuzzer executables under fuzz/ call these, and
// the test suite replays the inputs kept under tests/data/fuzz/<target>/ through the same
// functions, so a case found once stays fixed. Each returns 0; a broken property aborts.
//
//   save-text      the record's text: read, write, read again; the second text equals the first
//   level-file     a level (or any template or scene) built through the game's registry, a stroke
//                  drawn across it, a few headless frames
//   input-script   an input script parsed and played over the demo scene
//   preferences    the preference file opened; when it reads, a set round-trips through the disk
//   platform       the platform settings file, and the same text as flags

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

int SaveText(const std::uint8_t* data, std::size_t size);
int LevelFile(const std::uint8_t* data, std::size_t size);
int InputScript(const std::uint8_t* data, std::size_t size);
int Preferences(const std::uint8_t* data, std::size_t size);
int PlatformSettings(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;
  int (*run)(const std::uint8_t* data, std::size_t size);
};
// Every target by the name of its folder of kept inputs.
const std::vector<Target>& Targets();

}  // namespace fuzz
