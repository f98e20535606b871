#pragma once
// The settings as they were when the settings panel opened; its cancel puts them back.

#include <optional>
#include <string>

namespace game {

struct BufferData {
  float MusicValue = 0.0f;
  float SoundValue = 0.0f;
  std::optional<std::string> Language;
  bool IsVibro = false;
};

}  // namespace game
