#pragma once
// The text form of SaveData: one compact JSON object, written byte for byte by our own writer (the
// device copy and the cloud copy are the same text) and read back by a tolerant reader.
//
// The reader binds straight from the events of nlohmann's parser for ordered_json, in text order:
// building the ordered document first costs several milliseconds for a thousand levels, and the
// plain json type would sort the level map. A text that does not fit the record (bad JSON, a member
// of the wrong type, an integer out of range, a bad date) is unreadable as a whole: Read answers
// none and says why.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WallClock.h"
#include "game/save/SaveData.h"

namespace game {

class SaveDataText {
 public:
  static constexpr std::size_t kMaxTextBytes = 1u << 20;  // 1 MiB
  static constexpr int kMaxNesting = 64;

  struct ReadResult {
    std::optional<SaveData> data;
    std::string error;  // why the text is unreadable: the member and the reason
  };

  static std::string Write(const SaveData& data);
  static void AppendTo(std::string& out, const SaveData& data);
  // Why Read would refuse the text Write makes of this record (too long, a slot outside 0 to 11),
  // or empty when it reads back. Cheap: no parse.
  static std::string WhyUnreadable(const SaveData& data, std::string_view text);

  // Absent members keep the creation values (FirstLaunchDate: the clock's now); dates with an
  // offset (or "Z") become local dates of the clock's zone.
  static ReadResult Read(std::string_view text, const engine::WallClock& clock);

  // A single-precision float as the record writes it: 7 significant digits, or 9 when 7 do not
  // read back as the same float; ".0" when the text has neither a point nor an exponent.
  static std::string FormatFloat(float value);
  // Volumes outside [0, 1] are pulled to the nearest end; NaN and infinities become the default.
  static float SanitizeVolume(float value);
};

}  // namespace game
