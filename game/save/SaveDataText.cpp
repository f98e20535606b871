/*
 * Turns a SaveData into one line of JSON text and back. Writing appends the members in a fixed
 * order straight to a string, with no JSON tree in between. Reading checks the text's size and
 * bracket depth, then lets nlohmann's event parser drive RecordBinder, which keeps a stack of
 * frames, one per open object or list, and stores or skips each value as it arrives. The first
 * value it refuses ends the parse with a message that names the place. Members absent from the
 * text keep their creation values.
 */
#include "game/save/SaveDataText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------------------------------------
// Writer

void AppendInt(std::string& out, std::int64_t value) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
  // of room and its error code needs no check.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

// Fills from the last digit backwards, so short numbers get leading zeros (7 at width 2 gives
// "07") and digits beyond the width are dropped. The value must not be negative, and the width at
// most 8, the size of the buffer.
void AppendDigits(std::string& out, int value, int width) {
  char buffer[8];
  for (int i = width - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buffer, static_cast<std::size_t>(width));
}

constexpr char kHex[] = "0123456789abcdef";

// Four hex digits reach only U+FFFF, which is enough here: AppendString passes control characters
// below 0x20 and the code points 0x85, 0x2028 and 0x2029.
void AppendUnicodeEscape(std::string& out, unsigned codePoint) {
  const char escape[6] = {'\\', 'u', kHex[(codePoint >> 12) & 0xF], kHex[(codePoint >> 8) & 0xF],
                          kHex[(codePoint >> 4) & 0xF], kHex[codePoint & 0xF]};
  out.append(escape, 6);
}

// Length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i, unsigned& codePoint) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byte(i);
  std::size_t length = 0;
  unsigned minimum = 0;
  // Leads 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 would pass
  // U+10FFFF, so the ranges leave them out.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned next = byte(i + k);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 80 A8 gives 0x2, then 0x80, then 0x2028.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // The minimum refuses overlong forms, such as E0 80 80, which decodes to 0. Surrogates have a
  // regular bit pattern (ED A0 80 gives 0xD800) but are not characters, so they need their own
  // test.
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

// A JSON string. Bytes that are not well-formed UTF-8 become U+FFFD, so the text stays readable.
void AppendString(std::string& out, std::string_view text) {
  out.push_back('"');
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\b': out.append("\\b"); break;
        case '\t': out.append("\\t"); break;
        case '\n': out.append("\\n"); break;
        case '\f': out.append("\\f"); break;
        case '\r': out.append("\\r"); break;
        default:
          if (c < 0x20) AppendUnicodeEscape(out, c);
          else out.push_back(static_cast<char>(c));
      }
      ++i;
      continue;
    }
    unsigned codePoint = 0;
    const std::size_t length = Utf8SequenceLength(text, i, codePoint);
    if (length == 0) {
      // These are the three bytes of U+FFFD. Only one input byte is consumed, so a sequence cut
      // short yields one replacement per byte and a good character right after it is still found.
      out.append("\xEF\xBF\xBD");
      ++i;
    } else if (codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029) {
      // JSON allows these Unicode line breaks raw; escaped, they cannot split the text for readers
      // that count them as line ends.
      AppendUnicodeEscape(out, codePoint);
      i += length;
    } else {
      out.append(text.data() + i, length);
      i += length;
    }
  }
  out.push_back('"');
}

// Null and an empty string stay distinct in the text, and ReadNullableString restores each as it
// was.
void AppendOptionalString(std::string& out, const std::optional<std::string>& text) {
  if (text) AppendString(out, *text);
  else out.append("null");
}

void AppendDateTime(std::string& out, const DateTime& value) {
  // Clamped first, since negative ticks would leave negative remainders, which AppendDigits cannot
  // print.
  const std::int64_t ticks = std::clamp<std::int64_t>(value.Ticks, 0, DateTime::kMaxTicks);
  const std::int64_t inDay = ticks % DateTime::kTicksPerDay;
  DateTime date;
  date.Ticks = ticks - inDay;
  const auto seconds = static_cast<int>(inDay / DateTime::kTicksPerSecond);
  auto fraction = static_cast<int>(inDay % DateTime::kTicksPerSecond);
  out.push_back('"');
  AppendDigits(out, date.Year(), 4);
  out.push_back('-');
  AppendDigits(out, date.Month(), 2);
  out.push_back('-');
  AppendDigits(out, date.Day(), 2);
  out.push_back('T');
  AppendDigits(out, seconds / 3600, 2);
  out.push_back(':');
  AppendDigits(out, seconds / 60 % 60, 2);
  out.push_back(':');
  AppendDigits(out, seconds % 60, 2);
  // Trailing zeros are cut, while leading ones come back through the width: 120000 ticks lose four
  // zeros, leaving 12 at width 3, written as .012. A whole second gets no point, since
  // ParseDateTime refuses one without digits.
  if (fraction != 0) {
    int digits = 7;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    out.push_back('.');
    AppendDigits(out, fraction, digits);
  }
  if (value.Kind == DateTimeKind::Local) {
    const int offsetMinutes = value.OffsetSeconds / 60;
    // The sign is split off so that the divisions work on a positive number: -19800 seconds is
    // -330 minutes, written -05:30.
    const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    out.push_back(offsetMinutes < 0 ? '-' : '+');
    AppendDigits(out, magnitude / 60 % 100, 2);
    out.push_back(':');
    AppendDigits(out, magnitude % 60, 2);
  }
  out.push_back('"');
}

void AppendVolume(std::string& out, float volume) { out.append(SaveDataText::FormatFloat(SaveDataText::SanitizeVolume(volume))); }

void AppendBool(std::string& out, bool value) { out.append(value ? "true" : "false"); }

// ---------------------------------------------------------------------------------------------
// Reader

enum class Member : std::uint8_t {
  None,
  Ignored,
  // SaveData
  CurrentLevel,
  CurrentCustomizationUI,
  CurrentCustomPartialKeys,
  BuyedCustomizationUI,
  BuyedCustomPartial,
  CurrentMoney,
  LevelsStatus,
  MusicVolume,
  SoundVolume,
  IsVibro,
  Language,
  DailyRewardDate,
  DailyCount,
  IsRated,
  LastSaveDate,
  FirstLaunchDate,
  // LevelDataStruct
  CompletedCount,
  SkipCount,
  // PartialCustomData and PartialCustomEquipData
  CustomType,
  CustomKeys,
  Key,
};

struct MemberName {
  std::string_view name;
  Member member;
};

// The counts are written but cannot be set: they are skipped like unknown members.
constexpr std::array<MemberName, 19> kRecordMembers{{
    {"CurrentLevel", Member::CurrentLevel},
    {"CurrentCustomizationUI", Member::CurrentCustomizationUI},
    {"CurrentCustomPartialKeys", Member::CurrentCustomPartialKeys},
    {"BuyedCustomizationUI", Member::BuyedCustomizationUI},
    {"BuyedCustomPartial", Member::BuyedCustomPartial},
    {"CurrentMoney", Member::CurrentMoney},
    {"LevelsStatus", Member::LevelsStatus},
    {"MusicVolume", Member::MusicVolume},
    {"SoundVolume", Member::SoundVolume},
    {"IsVibro", Member::IsVibro},
    {"Language", Member::Language},
    {"DailyRewardDate", Member::DailyRewardDate},
    {"DailyCount", Member::DailyCount},
    {"IsRated", Member::IsRated},
    {"LastSaveDate", Member::LastSaveDate},
    {"FirstLaunchDate", Member::FirstLaunchDate},
    {"CompletedLvlCount", Member::Ignored},
    {"PLayedLvlCount", Member::Ignored},
    {"CalculateLevelCount", Member::Ignored},
}};
constexpr std::array<MemberName, 2> kLevelMembers{{{"CompletedCount", Member::CompletedCount},
                                                   {"SkipCount", Member::SkipCount}}};
constexpr std::array<MemberName, 2> kPartialMembers{{{"CustomType", Member::CustomType},
                                                     {"CustomKeys", Member::CustomKeys}}};
// CustomType stands in both slot tables, so the frame being read, not the Member value, tells
// which slot type it belongs to.
constexpr std::array<MemberName, 2> kEquipMembers{{{"CustomType", Member::CustomType}, {"Key", Member::Key}}};

// Serves the error messages. Path filters out None and Ignored first: None would give "?", and
// Ignored the name of the first count in the table.
std::string_view NameOf(Member member) {
  for (const auto& m : kRecordMembers)
    if (m.member == member) return m.name;
  for (const auto* table : {&kLevelMembers, &kPartialMembers, &kEquipMembers})
    for (const auto& m : *table)
      if (m.member == member) return m.name;
  return "?";
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Exact names first, then without regard to case; anything else is skipped.
template <std::size_t N>
Member Match(const std::array<MemberName, N>& table, std::string_view key) {
  // The whole exact pass comes first, so a row that differs only in case cannot shadow an exact
  // one. If the text holds both "CurrentMoney" and "currentmoney", both bind to the same member
  // and the later value stands.
  for (const auto& m : table)
    if (m.name == key) return m.member;
  for (const auto& m : table)
    if (EqualsIgnoringCase(m.name, key)) return m.member;
  return Member::Ignored;
}

// Nesting counted on brackets outside strings, before anything is parsed.
bool NestingWithin(std::string_view text, int maxDepth) {
  // 1: quote, 2: backslash, 3: opening bracket, 4: closing bracket; most bytes are none of these.
  static constexpr auto kClass = [] {
    std::array<std::uint8_t, 256> table{};
    table['"'] = 1;
    table['\\'] = 2;
    table['{'] = table['['] = 3;
    table['}'] = table[']'] = 4;
    return table;
  }();
  // RecordBinder pushes one frame per open bracket, so this limit also bounds its stack.
  int depth = 0;
  bool inString = false;
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0, n = text.size(); i < n; ++i) {
    const std::uint8_t kind = kClass[data[i]];
    if (kind == 0) continue;
    if (inString) {
      // The byte after a backslash is skipped unread, so an escaped quote does not end the string.
      if (kind == 2) ++i;
      else if (kind == 1) inString = false;
    } else if (kind == 1) {
      inString = true;
    } else if (kind == 3) {
      // With a limit of 2, the third bracket of "[[[" ends the scan. Whether brackets match is
      // left to the parser.
      if (++depth > maxDepth) return false;
    } else if (kind == 4) {
      --depth;
    }
  }
  return true;
}

// Takes digits only, with no sign or space. The value is overwritten even when the result is
// false, so callers must look at the result first.
bool ParseFixedDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must lie in 1 to 12, or the table is read out of bounds; ParseDateTime tests it
  // first.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// yyyy-MM-ddTHH:mm:ss, an optional fraction of up to 7 digits, then nothing (unzoned), "Z" or an
// offset +hh:mm / -hh:mm (converted to the clock's zone).
std::optional<DateTime> ParseDateTime(std::string_view text, const engine::WallClock& clock, std::string& why) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length test must come first: it covers every fixed position indexed after it, up to the
  // last digit of the seconds at 18.
  if (text.size() < 19 || !ParseFixedDigits(text, 0, 4, year) || text[4] != '-' ||
      !ParseFixedDigits(text, 5, 2, month) || text[7] != '-' || !ParseFixedDigits(text, 8, 2, day) ||
      (text[10] != 'T' && text[10] != 't') || !ParseFixedDigits(text, 11, 2, hour) || text[13] != ':' ||
      !ParseFixedDigits(text, 14, 2, minute) || text[16] != ':' || !ParseFixedDigits(text, 17, 2, second)) {
    why = "is not a date-time of the form 0001-01-01T00:00:00";
    return std::nullopt;
  }
  // The month range stands before DaysInMonth, which relies on it. Hour 24 and second 60 are
  // refused.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 59) {
    why = "is not a valid date and time";
    return std::nullopt;
  }
  std::size_t at = 19;
  std::int64_t fractionTicks = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    int digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (++digits > 7) {
        why = "has more than 7 digits of fraction";
        return std::nullopt;
      }
      fractionTicks = fractionTicks * 10 + (text[at] - '0');
      ++at;
    }
    if (digits == 0) {
      why = "has a point without a fraction";
      return std::nullopt;
    }
    // Scales to ticks by the digits that are lacking: ".5" reads 5, then six factors of ten make
    // 5000000; ".012" reads 12 and ends at 120000.
    for (int d = digits; d < 7; ++d) fractionTicks *= 10;
  }
  DateTime wall = DateTime::Unzoned(year, month, day, hour, minute, second);
  wall.Ticks += fractionTicks;
  if (at == text.size()) return wall;

  int offsetSeconds = 0;
  if ((text[at] == 'Z' || text[at] == 'z') && at + 1 == text.size()) {
    offsetSeconds = 0;
  } else if (text[at] == '+' || text[at] == '-') {
    int offsetHours = 0, offsetMinutes = 0;
    // The exact length covers the positions indexed after it and refuses trailing text. The limit
    // compares whole minutes: +14:00 is 840 and passes, +14:30 is 870 and does not.
    if (text.size() != at + 6 || !ParseFixedDigits(text, at + 1, 2, offsetHours) || text[at + 3] != ':' ||
        !ParseFixedDigits(text, at + 4, 2, offsetMinutes) || offsetMinutes > 59 ||
        offsetHours * 60 + offsetMinutes > 14 * 60) {
      why = "has a bad offset (expected +hh:mm or -hh:mm up to 14:00)";
      return std::nullopt;
    }
    offsetSeconds = (offsetHours * 60 + offsetMinutes) * 60 * (text[at] == '-' ? -1 : 1);
  } else {
    why = "has unexpected text after the time";
    return std::nullopt;
  }
  // A positive offset means that the written time runs ahead of UTC, so it is subtracted: 01:00 at
  // +02:00 is 23:00 UTC of the day before. The conversion can fail near either end of the year
  // range, so the result is tested.
  auto local = DateTime::FromUtcTicks(wall.Ticks - offsetSeconds * DateTime::kTicksPerSecond, clock);
  if (!local) why = "lies outside the years 1 to 9999";
  return local;
}

std::optional<int> ParseLevelNumber(std::string_view key) {
  if (key.empty()) return std::nullopt;
  int value = 0;
  // Takes a minus sign but no plus or space. The end pointer must reach the end of the key, so
  // "12a" fails, and 3000000000 fails as out of range. Leading zeros pass: "007" is level 7.
  auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (ec != std::errc() || ptr != key.data() + key.size()) return std::nullopt;
  return value;
}

// Binds the parser's events to a SaveData in text order.
class RecordBinder final : public nlohmann::json_sax<Json> {
 public:
  // data_ starts from the creation values, with FirstLaunchDate at the clock's now. The deepest
  // known path (record, list, slot, key list) takes four frames; only skipped nesting can go past
  // the eight reserved.
  RecordBinder(const engine::WallClock& clock) : clock_(clock), data_(clock) { frames_.reserve(8); }

  SaveData& Data() { return data_; }
  const std::string& Error() const { return error_; }
  // Set when the outermost object closes, so a text that breaks off inside it does not count as
  // read.
  bool Finished() const { return finished_; }

  bool null() override { return Scalar(Value{Kind::Null}); }
  bool boolean(bool val) override {
    Value v{Kind::Bool};
    v.boolean = val;
    return Scalar(v);
  }
  // The parser sends negative whole numbers here and the others to number_unsigned, so Value keeps
  // two fields and ReadInt treats each.
  bool number_integer(number_integer_t val) override {
    Value v{Kind::Integer};
    v.integer = val;
    return Scalar(v);
  }
  bool number_unsigned(number_unsigned_t val) override {
    Value v{Kind::Unsigned};
    v.unsignedInteger = val;
    return Scalar(v);
  }
  bool number_float(number_float_t val, const string_t& /*text*/) override {
    Value v{Kind::Float};
    v.floating = val;
    return Scalar(v);
  }
  // Value keeps only the address of the parser's string, to be used during this call; the readers
  // may move the contents out.
  bool string(string_t& val) override {
    Value v{Kind::String};
    v.text = &val;
    return Scalar(v);
  }
  bool binary(binary_t& /*val*/) override { return Fail("holds binary data"); }

  bool start_object(std::size_t /*elements*/) override { return Start(true); }
  bool start_array(std::size_t /*elements*/) override { return Start(false); }
  bool end_object() override { return End(); }
  bool end_array() override { return End(); }

  // A key comes only inside an object, so a frame is open. That frame chooses the table, and the
  // member found stays pending until its value has been handled.
  bool key(string_t& val) override {
    Frame& top = frames_.back();
    switch (top.ctx) {
      case Ctx::Record: top.pending = Match(kRecordMembers, val); break;
      case Ctx::Level: top.pending = Match(kLevelMembers, val); break;
      case Ctx::Part: top.pending = Match(kPartialMembers, val); break;
      case Ctx::Equip: top.pending = Match(kEquipMembers, val); break;
      case Ctx::Levels: {
        // Cleared before the parse so that a bad key is reported against LevelsStatus and not
        // against the level read before it.
        top.inEntry = false;
        auto level = ParseLevelNumber(val);
        if (!level) return Fail(engine::StrCat("has the level key \"", val, "\", which is not a 32-bit decimal integer"));
        top.level = *level;
        top.inEntry = true;
        top.pending = Member::None;
        break;
      }
      default: top.pending = Member::Ignored; break;
    }
    return true;
  }

  bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                   const nlohmann::detail::exception& ex) override {
    // Reached for malformed input only. When a handler returns false, the parser stops without
    // calling this, so the message from Fail is kept.
    error_ = engine::StrCat("is not valid JSON near byte ", position, ": ", ex.what());
    return false;
  }

 private:
  // What an open object or list is being read as. It decides which names are known in it, which
  // kinds of value it takes and where they go. Skip covers everything nested under an unknown
  // member.
  enum class Ctx : std::uint8_t { Record, Levels, Level, StrList, EquipList, Equip, PartList, Part, Skip };
  enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String };

  // One scalar on its way to a reader. Only the field that matches kind is meaningful, and the
  // string behind text is not owned.
  struct Value {
    Kind kind;
    bool boolean = false;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double floating = 0;
    string_t* text = nullptr;
  };

  // One open object or list. Outer frames keep their pending member while an inner one is read,
  // which is what lets Path name the whole route.
  struct Frame {
    Ctx ctx;
    Member pending = Member::None;
    int level = 0;          // Levels: the key of the entry being read
    bool inEntry = false;   // Levels: level holds a key that has been read
    std::size_t index = 0;  // lists: elements seen so far
  };

  static const char* KindName(Kind kind) {
    switch (kind) {
      case Kind::Null: return "null";
      case Kind::Bool: return "a boolean";
      case Kind::Integer:
      case Kind::Unsigned: return "an integer";
      case Kind::Float: return "a fractional number";
      case Kind::String: return "a string";
    }
    return "a value";
  }

  // Joins what each open frame is busy with, from the outside in. For a bad counter the record
  // gives LevelsStatus, the map gives ."12" and the entry gives .SkipCount; a key list gives
  // something like BuyedCustomPartial[2].CustomKeys[0].
  std::string Path() const {
    std::string path;
    for (const Frame& f : frames_) {
      switch (f.ctx) {
        case Ctx::Record:
        case Ctx::Level:
        case Ctx::Part:
        case Ctx::Equip:
          if (f.pending != Member::None && f.pending != Member::Ignored) {
            if (!path.empty()) path.push_back('.');
            path.append(NameOf(f.pending));
          }
          break;
        case Ctx::Levels:
          if (f.inEntry) path.append(engine::StrCat(".\"", f.level, "\""));
          break;
        case Ctx::StrList:
        case Ctx::EquipList:
        // index is raised before the element is judged, so the current element is index - 1; a
        // list with nothing read yet gives 0.
        case Ctx::PartList: path.append(engine::StrCat("[", f.index == 0 ? 0 : f.index - 1, "]")); break;
        case Ctx::Skip: break;
      }
    }
    return path;
  }

  // Must run before pending is cleared, or the path loses its last name. The false result travels
  // back through the callers to the parser and stops it.
  bool Fail(std::string_view reason) {
    const std::string path = Path();
    error_ = path.empty() ? std::string(reason) : engine::StrCat("member ", path, " ", reason);
    return false;
  }
  bool WrongType(const char* expected, Kind got) {
    return Fail(engine::StrCat("must be ", expected, ", not ", KindName(got)));
  }

  // Brings the numeric kinds to one 64-bit value and tests the int range at the end. On failure
  // the target is left as it was.
  bool ReadInt(const Value& v, int& out) {
    std::int64_t value = 0;
    if (v.kind == Kind::Integer) {
      value = v.integer;
    } else if (v.kind == Kind::Unsigned) {
      // Tested while still unsigned: 18446744073709551615 would become -1 in the cast and pass the
      // range test below.
      if (v.unsignedInteger > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return Fail(engine::StrCat("holds ", v.unsignedInteger, ", outside the 32-bit range"));
      value = static_cast<std::int64_t>(v.unsignedInteger);
    } else if (v.kind == Kind::Float && std::isfinite(v.floating) && std::floor(v.floating) == v.floating) {
      // A whole number written with a point or an exponent (5.0, 1e3), or one too long for 64 bits.
      if (std::fabs(v.floating) > 4e9) return Fail(engine::StrCat("holds ", v.floating, ", outside the 32-bit range"));
      // The size test above keeps this cast defined. It is coarse: 3e9 passes it and is refused by
      // the exact test below.
      value = static_cast<std::int64_t>(v.floating);
    } else {
      return WrongType("an integer", v.kind);
    }
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      return Fail(engine::StrCat("holds ", value, ", outside the 32-bit range"));
    out = static_cast<int>(value);
    return true;
  }

  // Unlike an int outside its range, a volume outside [0, 1] is repaired with a warning and does
  // not refuse the record: 1.5 reads as 1, -0.2 as 0, and 1e300 becomes infinity and so the
  // default.
  bool ReadVolume(const Value& v, float& out) {
    double value = 0;
    if (v.kind == Kind::Integer) value = static_cast<double>(v.integer);
    else if (v.kind == Kind::Unsigned) value = static_cast<double>(v.unsignedInteger);
    else if (v.kind == Kind::Float) value = v.floating;
    else return WrongType("a number", v.kind);
    // A number beyond the float range is an infinite float (narrowing it directly is undefined).
    const bool fits = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
    const float narrowed = fits ? static_cast<float>(value) : std::numeric_limits<float>::infinity();
    out = SaveDataText::SanitizeVolume(narrowed);
    // Comparing with the narrowed number keeps plain rounding, as of 0.6 to float, from raising
    // the warning.
    if (out != narrowed)
      engine::Log::Warning(engine::StrCat("SaveData: member ", Path(), " holds ", value, ", outside [0, 1]; read as ", out));
    return true;
  }

  bool ReadBool(const Value& v, bool& out) {
    if (v.kind != Kind::Bool) return WrongType("a boolean", v.kind);
    out = v.boolean;
    return true;
  }

  bool ReadNullableString(const Value& v, std::optional<std::string>& out) {
    if (v.kind == Kind::Null) out.reset();
    else if (v.kind == Kind::String) out = std::move(*v.text);
    else return WrongType("a string or null", v.kind);
    return true;
  }

  bool ReadDate(const Value& v, DateTime& out) {
    if (v.kind != Kind::String) return WrongType("a date-time string", v.kind);
    std::string why;
    auto date = ParseDateTime(*v.text, clock_, why);
    if (!date) return Fail(engine::StrCat("\"", *v.text, "\" ", why));
    out = *date;
    return true;
  }

  // The target is filled only after the range test, so an engaged optional also proves a valid
  // slot; End relies on that.
  bool ReadCustomType(const Value& v, std::optional<game::CustomType>& out) {
    int value = 0;
    if (!ReadInt(v, value)) return false;
    if (!IsValidCustomType(value)) return Fail(engine::StrCat("holds ", value, ", which is not a slot (0 to 11)"));
    out = static_cast<game::CustomType>(value);
    return true;
  }

  bool Scalar(const Value& v) {
    if (frames_.empty()) return Fail("is not a JSON object");
    Frame& top = frames_.back();
    switch (top.ctx) {
      case Ctx::Record: return RecordScalar(top, v);
      case Ctx::Levels: return WrongType("an object of counters", v.kind);
      case Ctx::Level: {
        bool ok = true;
        if (top.pending == Member::CompletedCount) ok = ReadInt(v, level_.CompletedCount);
        else if (top.pending == Member::SkipCount) ok = ReadInt(v, level_.SkipCount);
        // Cleared only after the reader has run, as its message needs the pending name.
        top.pending = Member::None;
        return ok;
      }
      case Ctx::StrList:
        ++top.index;
        if (v.kind != Kind::String) return WrongType("a string", v.kind);
        // Goes to BuyedCustomizationUI or to the keys of the slot being read, whichever Start
        // chose when the list opened.
        stringTarget_->push_back(std::move(*v.text));
        return true;
      case Ctx::EquipList:
      case Ctx::PartList:
        ++top.index;
        if (v.kind != Kind::Null) return WrongType("an object", v.kind);
        // A slot record written as null says nothing about its slot: left out, and the kits'
        // boot repair gives the slot back its "Base" entry.
        engine::Log::Warning(engine::StrCat("SaveData: member ", Path(), " is null; left out"));
        return true;
      case Ctx::Equip: {
        bool ok = true;
        if (top.pending == Member::CustomType) {
          ok = ReadCustomType(v, equipType_);
        } else if (top.pending == Member::Key) {
          if (v.kind != Kind::String) ok = WrongType("a string", v.kind);
          else equipKey_ = std::move(*v.text);
        }
        top.pending = Member::None;
        return ok;
      }
      case Ctx::Part: {
        bool ok = true;
        if (top.pending == Member::CustomType) ok = ReadCustomType(v, partType_);
        else if (top.pending == Member::CustomKeys && v.kind == Kind::Null) partKeys_.clear();  // owns nothing
        else if (top.pending == Member::CustomKeys) ok = WrongType("a list of strings or null", v.kind);
        top.pending = Member::None;
        return ok;
      }
      case Ctx::Skip: return true;
    }
    return true;
  }

  // A repeated member overwrites, so the last value in the text stands. For the lists and the
  // level map only null is accepted here; their contents come through Start.
  bool RecordScalar(Frame& top, const Value& v) {
    bool ok = true;
    switch (top.pending) {
      case Member::CurrentLevel: ok = ReadInt(v, data_.CurrentLevel); break;
      case Member::CurrentMoney: ok = ReadInt(v, data_.CurrentMoney); break;
      case Member::DailyCount: ok = ReadInt(v, data_.DailyCount); break;
      case Member::CurrentCustomizationUI: ok = ReadNullableString(v, data_.CurrentCustomizationUI); break;
      case Member::Language: ok = ReadNullableString(v, data_.Language); break;
      case Member::MusicVolume: ok = ReadVolume(v, data_.MusicVolume); break;
      case Member::SoundVolume: ok = ReadVolume(v, data_.SoundVolume); break;
      case Member::IsVibro: ok = ReadBool(v, data_.IsVibro); break;
      case Member::IsRated: ok = ReadBool(v, data_.IsRated); break;
      case Member::DailyRewardDate: ok = ReadDate(v, data_.DailyRewardDate); break;
      case Member::LastSaveDate: ok = ReadDate(v, data_.LastSaveDate); break;
      case Member::FirstLaunchDate: ok = ReadDate(v, data_.FirstLaunchDate); break;
      case Member::CurrentCustomPartialKeys:
        if (v.kind == Kind::Null) data_.CurrentCustomPartialKeys.reset();
        else ok = WrongType("a list or null", v.kind);
        break;
      case Member::BuyedCustomizationUI:
        if (v.kind == Kind::Null) data_.BuyedCustomizationUI.reset();
        else ok = WrongType("a list or null", v.kind);
        break;
      case Member::BuyedCustomPartial:
        if (v.kind == Kind::Null) data_.BuyedCustomPartial.reset();
        else ok = WrongType("a list or null", v.kind);
        break;
      case Member::LevelsStatus:
        if (v.kind == Kind::Null) data_.LevelsStatus.reset();
        else ok = WrongType("an object or null", v.kind);
        break;
      default: break;
    }
    top.pending = Member::None;
    return ok;
  }

  // Growing the vector can move the frames, so a reference such as top in Start must not be used
  // after this call.
  bool Push(Ctx ctx) {
    frames_.push_back(Frame{ctx});
    return true;
  }

  // Opens the container that the parser has just entered. The innermost frame and its pending
  // member decide what it is read as, or that its shape is wrong for that place.
  bool Start(bool isObject) {
    if (frames_.empty()) {
      if (!isObject || started_) return Fail("is not a JSON object");
      started_ = true;
      return Push(Ctx::Record);
    }
    Frame& top = frames_.back();
    const char* got = isObject ? "an object" : "a list";
    switch (top.ctx) {
      case Ctx::Record:
        switch (top.pending) {
          case Member::CurrentCustomPartialKeys:
            if (isObject) return Fail(engine::StrCat("must be a list or null, not ", got));
            // emplace begins an empty list even if the same member came before, so a duplicate
            // replaces and does not add.
            data_.CurrentCustomPartialKeys.emplace();
            return Push(Ctx::EquipList);
          case Member::BuyedCustomizationUI:
            if (isObject) return Fail(engine::StrCat("must be a list or null, not ", got));
            data_.BuyedCustomizationUI.emplace();
            stringTarget_ = &*data_.BuyedCustomizationUI;
            return Push(Ctx::StrList);
          case Member::BuyedCustomPartial:
            if (isObject) return Fail(engine::StrCat("must be a list or null, not ", got));
            data_.BuyedCustomPartial.emplace();
            return Push(Ctx::PartList);
          case Member::LevelsStatus:
            if (!isObject) return Fail(engine::StrCat("must be an object or null, not ", got));
            data_.LevelsStatus.emplace();
            return Push(Ctx::Levels);
          case Member::Ignored:
          case Member::None: return Push(Ctx::Skip);
          default: return Fail(engine::StrCat("must be a single value, not ", got));
        }
      case Ctx::Levels:
        if (!isObject) return Fail("must be an object of counters, not a list");
        // A fresh struct, so a counter missing from this entry does not inherit the one of the
        // level before.
        level_ = LevelDataStruct{};
        return Push(Ctx::Level);
      case Ctx::EquipList:
        ++top.index;
        if (!isObject) return Fail("must be an object, not a list");
        // Emptied for each slot; otherwise a slot lacking its Key would take over the one before
        // it and End could not tell.
        equipType_.reset();
        equipKey_.reset();
        return Push(Ctx::Equip);
      case Ctx::PartList:
        ++top.index;
        if (!isObject) return Fail("must be an object, not a list");
        partType_.reset();
        // A slot whose text leaves out CustomKeys owns "Base"; null or a list replaces this entry.
        partKeys_.assign(1, "Base");
        return Push(Ctx::Part);
      case Ctx::StrList:
        ++top.index;
        return Fail(engine::StrCat("must be a string, not ", got));
      case Ctx::Part:
        if (top.pending == Member::CustomKeys) {
          if (isObject) return Fail("must be a list of strings, not an object");
          partKeys_.clear();
          stringTarget_ = &partKeys_;
          return Push(Ctx::StrList);
        }
        if (top.pending == Member::CustomType) return Fail(engine::StrCat("must be an integer, not ", got));
        return Push(Ctx::Skip);
      case Ctx::Equip:
        if (top.pending == Member::CustomType) return Fail(engine::StrCat("must be an integer, not ", got));
        if (top.pending == Member::Key) return Fail(engine::StrCat("must be a string, not ", got));
        return Push(Ctx::Skip);
      case Ctx::Level:
        if (top.pending == Member::CompletedCount || top.pending == Member::SkipCount)
          return Fail(engine::StrCat("must be an integer, not ", got));
        return Push(Ctx::Skip);
      // Each nested container gets a frame of its own, so that End can pop one per closing
      // bracket: an unknown member holding [[1]] pushes two.
      case Ctx::Skip: return Push(Ctx::Skip);
    }
    return true;
  }

  bool End() {
    const Frame done = frames_.back();
    frames_.pop_back();
    switch (done.ctx) {
      case Ctx::Record: finished_ = true; return true;
      // After the pop the innermost frame is the map's, whose level was set by key when the entry
      // began.
      case Ctx::Level: data_.LevelsStatus->Set(frames_.back().level, level_); break;
      case Ctx::Equip:
        frames_.push_back(done);
        // Both members are required, in either order; the message names the slot, as in
        // CurrentCustomPartialKeys[0].
        if (!equipType_) return Fail("lacks CustomType");
        if (!equipKey_) return Fail("lacks Key");
        frames_.pop_back();
        data_.CurrentCustomPartialKeys->emplace_back(*equipType_, std::move(*equipKey_));
        break;
      case Ctx::Part: {
        frames_.push_back(done);
        // Only CustomType is required here, since the keys have a default.
        if (!partType_) return Fail("lacks CustomType");
        frames_.pop_back();
        PartialCustomData part(*partType_);
        part.CustomKeys = std::move(partKeys_);
        data_.BuyedCustomPartial->push_back(std::move(part));
        break;
      }
      default: break;
    }
    // The member that held this container is done. It stayed pending until now so that errors
    // inside could name it.
    if (!frames_.empty()) frames_.back().pending = Member::None;
    return true;
  }

  // Borrowed, so the clock must outlive the binder; ReadDate converts zoned times with it.
  const engine::WallClock& clock_;
  SaveData data_;
  // Outermost first; the back is the container being read.
  std::vector<Frame> frames_;
  std::string error_;
  bool started_ = false;
  bool finished_ = false;

  // This and the members below gather one entry at a time. One set is enough, as known entries of
  // the same kind never nest.
  LevelDataStruct level_;
  // Not owned; set whenever a StrList frame is pushed, and used only while that frame is open.
  std::vector<std::string>* stringTarget_ = nullptr;
  std::optional<game::CustomType> equipType_;
  std::optional<std::string> equipKey_;
  std::optional<game::CustomType> partType_;
  std::vector<std::string> partKeys_;
};

}  // namespace

std::string SaveDataText::FormatFloat(float value) {
  if (!std::isfinite(value)) value = SaveData::kDefaultVolume;
  char buffer[32];
  // Seven digits keep short decimals short: 0.6f prints as 0.6. If they do not read back to the
  // same float, nine digits do: 16777215 first gives 1.677722e+07, which reads as 16777220, and is
  // then printed in full.
  auto written = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 7);
  float back = 0;
  std::from_chars(buffer, written.ptr, back);
  if (back != value) written = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 9);
  std::string text(buffer, written.ptr);
  bool pointOrExponent = false;
  for (char& c : text) {
    if (c == 'e') c = 'E';
    if (c == '.' || c == 'E') pointOrExponent = true;
  }
  // Whole numbers get a fraction as well: 1 becomes 1.0.
  if (!pointOrExponent) text.append(".0");
  return text;
}

float SaveDataText::SanitizeVolume(float value) {
  // Has to precede the clamp, which would pass NaN through unchanged and turn infinity into a
  // bound.
  if (!std::isfinite(value)) return SaveData::kDefaultVolume;
  return std::clamp(value, 0.0f, 1.0f);
}

std::string SaveDataText::Write(const SaveData& data) {
  std::string out;
  AppendTo(out, data);
  return out;
}

// Appends behind whatever out already holds. The order of these calls fixes the order in the text,
// though RecordBinder takes the members in any order.
void SaveDataText::AppendTo(std::string& out, const SaveData& d) {
  // An estimate to avoid repeated growth, not a limit: an entry for level 12 with one-digit counts
  // takes 40 characters with its comma, and 100 levels reserve 5312 bytes.
  out.reserve(out.size() + 512 + (d.LevelsStatus ? d.LevelsStatus->Size() * 48 : 0));
  out.append("{\"CurrentLevel\":");
  AppendInt(out, d.CurrentLevel);
  out.append(",\"CurrentCustomizationUI\":");
  AppendOptionalString(out, d.CurrentCustomizationUI);
  out.append(",\"CurrentCustomPartialKeys\":");
  // An empty list is written as [] and a missing one as null, and both read back as they were.
  if (d.CurrentCustomPartialKeys) {
    out.push_back('[');
    bool first = true;
    for (const auto& slot : *d.CurrentCustomPartialKeys) {
      if (!first) out.push_back(',');
      first = false;
      out.append("{\"CustomType\":");
      // The slot's number is written as it stands; WhyUnreadable can tell beforehand whether Read
      // would refuse it.
      AppendInt(out, static_cast<int>(slot.CustomType));
      out.append(",\"Key\":");
      AppendString(out, slot.Key);
      out.push_back('}');
    }
    out.push_back(']');
  } else {
    out.append("null");
  }
  out.append(",\"BuyedCustomizationUI\":");
  if (d.BuyedCustomizationUI) {
    out.push_back('[');
    bool first = true;
    for (const auto& key : *d.BuyedCustomizationUI) {
      if (!first) out.push_back(',');
      first = false;
      AppendString(out, key);
    }
    out.push_back(']');
  } else {
    out.append("null");
  }
  out.append(",\"BuyedCustomPartial\":");
  if (d.BuyedCustomPartial) {
    out.push_back('[');
    bool first = true;
    for (const auto& slot : *d.BuyedCustomPartial) {
      if (!first) out.push_back(',');
      first = false;
      out.append("{\"CustomType\":");
      AppendInt(out, static_cast<int>(slot.CustomType));
      // Written even when the list is empty: leaving the member out would make the slot own "Base"
      // after reading.
      out.append(",\"CustomKeys\":[");
      bool firstKey = true;
      for (const auto& key : slot.CustomKeys) {
        if (!firstKey) out.push_back(',');
        firstKey = false;
        AppendString(out, key);
      }
      out.append("]}");
    }
    out.push_back(']');
  } else {
    out.append("null");
  }
  out.append(",\"CurrentMoney\":");
  AppendInt(out, d.CurrentMoney);
  out.append(",\"LevelsStatus\":");
  if (d.LevelsStatus) {
    out.push_back('{');
    bool first = true;
    for (const auto& [level, counts] : *d.LevelsStatus) {
      if (!first) out.push_back(',');
      first = false;
      // JSON names must be strings, so the level number is quoted; ParseLevelNumber turns it back.
      out.push_back('"');
      AppendInt(out, level);
      out.append("\":{\"CompletedCount\":");
      AppendInt(out, counts.CompletedCount);
      out.append(",\"SkipCount\":");
      AppendInt(out, counts.SkipCount);
      out.push_back('}');
    }
    out.push_back('}');
  } else {
    out.append("null");
  }
  out.append(",\"MusicVolume\":");
  AppendVolume(out, d.MusicVolume);
  out.append(",\"SoundVolume\":");
  AppendVolume(out, d.SoundVolume);
  out.append(",\"IsVibro\":");
  AppendBool(out, d.IsVibro);
  out.append(",\"Language\":");
  AppendOptionalString(out, d.Language);
  out.append(",\"DailyRewardDate\":");
  AppendDateTime(out, d.DailyRewardDate);
  out.append(",\"DailyCount\":");
  AppendInt(out, d.DailyCount);
  out.append(",\"IsRated\":");
  AppendBool(out, d.IsRated);
  out.append(",\"LastSaveDate\":");
  AppendDateTime(out, d.LastSaveDate);
  out.append(",\"FirstLaunchDate\":");
  AppendDateTime(out, d.FirstLaunchDate);
  // The three counts are worked out from LevelsStatus at each write. RecordBinder skips them, so
  // changing them in the text has no effect on the record.
  out.append(",\"CompletedLvlCount\":");
  AppendInt(out, d.CompletedLvlCount());
  out.append(",\"PLayedLvlCount\":");
  AppendInt(out, d.PLayedLvlCount());
  out.append(",\"CalculateLevelCount\":");
  AppendInt(out, d.CalculateLevelCount());
  out.push_back('}');
}

// Tests a record and its text against limits of Read without parsing: the length and the slot
// numbers. An empty result means that neither was broken.
std::string SaveDataText::WhyUnreadable(const SaveData& data, std::string_view text) {
  if (text.size() > kMaxTextBytes)
    return engine::StrCat("is ", text.size(), " bytes long, over the limit of ", kMaxTextBytes);
  if (data.CurrentCustomPartialKeys)
    for (const PartialCustomEquipData& slot : *data.CurrentCustomPartialKeys)
      if (!IsValidCustomType(static_cast<int>(slot.CustomType)))
        return engine::StrCat("CurrentCustomPartialKeys holds slot ", static_cast<int>(slot.CustomType),
                              ", which is not a slot (0 to 11)");
  if (data.BuyedCustomPartial)
    for (const PartialCustomData& slot : *data.BuyedCustomPartial)
      if (!IsValidCustomType(static_cast<int>(slot.CustomType)))
        return engine::StrCat("BuyedCustomPartial holds slot ", static_cast<int>(slot.CustomType),
                              ", which is not a slot (0 to 11)");
  return {};
}

// Does not hand out half a record: data is assigned at the very end, and each earlier exit sets
// only error.
SaveDataText::ReadResult SaveDataText::Read(std::string_view text, const engine::WallClock& clock) {
  ReadResult result;
  // The cheap tests run first, so an oversized text is not scanned and a deeply nested one does
  // not reach the parser.
  if (text.size() > kMaxTextBytes) {
    result.error = engine::StrCat("is ", text.size(), " bytes long, over the limit of ", kMaxTextBytes);
    return result;
  }
  if (!NestingWithin(text, kMaxNesting)) {
    result.error = engine::StrCat("is nested deeper than ", kMaxNesting, " levels");
    return result;
  }
  RecordBinder binder(clock);
  bool ok = false;
  try {
    // The last argument makes the parser demand the end of the text after the record, so anything
    // but white space behind it is an error.
    ok = Json::sax_parse(text.begin(), text.end(), &binder, Json::input_format_t::json, true);
  } catch (const std::exception& e) {
    // The parser reports through parse_error; anything thrown past it is a fault of ours.
    result.error = engine::StrCat("could not be parsed: ", e.what());
    return result;
  }
  if (!ok || !binder.Finished()) {
    // The fallback gives a message even if the parse stopped without one.
    result.error = binder.Error().empty() ? "is not a JSON object" : binder.Error();
    return result;
  }
  result.data = std::move(binder.Data());
  return result;
}

}  // namespace game
