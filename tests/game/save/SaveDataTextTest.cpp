/*
 * Pins the exact text SaveDataText writes for a record and what it accepts, adjusts or refuses
 * when reading one. Most tests build a SaveData on a manual clock, write it and look for a
 * fragment of the text, or read a hand-written text and compare the members. A read gives either a
 * record or an error message, never a half-filled record with an error to ignore, and the tests
 * check both sides. The last ones write what was read once more, because a saved record goes
 * through this cycle again and again and must not drift.
 */
#include "game/save/SaveDataText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

using engine::MakeUtc;
using engine::ManualWallClock;
using game::CustomType;
using game::DateTime;
using game::DateTimeKind;
using game::LevelDataStruct;
using game::LevelStatusMap;
using game::PartialCustomData;
using game::PartialCustomEquipData;
using game::SaveData;
using game::SaveDataText;

namespace {

// Seconds to add to UTC: 10800, -18000 and 19800. The half-hour zone catches code that keeps whole
// hours only.
constexpr int kPlus3 = 3 * 3600;
constexpr int kMinus5 = -5 * 3600;
constexpr int kPlus530 = 5 * 3600 + 30 * 60;

// 2024-03-15 09:30:00 UTC.
ManualWallClock ClockAt(int offsetSeconds) { return ManualWallClock(MakeUtc(2024, 3, 15, 9, 30, 0), offsetSeconds); }

// The constructor leaves LevelsStatus null, which would be written as null. The emplace makes it
// {}.
SaveData FreshAfterLocalLoad(const engine::WallClock& clock) {
  SaveData data(clock);
  data.LevelsStatus.emplace();
  return data;
}

// Reports a refusal without ending the test and hands back a new record, so the caller always has
// a value to look at. ASSERT_TRUE is not possible here, as it needs a function that returns void.
SaveData ReadOrFail(std::string_view text, const engine::WallClock& clock) {
  auto read = SaveDataText::Read(text, clock);
  EXPECT_TRUE(read.data.has_value()) << read.error << "\n" << text;
  return read.data ? std::move(*read.data) : SaveData(clock);
}

TEST(SaveDataTextTest, FreshRecordAsTheLocalLoadLeavesIt) {
  const ManualWallClock clock = ClockAt(kPlus3);
  // Compared as a whole, so the order and spelling of the members count too. The two dates never
  // set have no offset, while FirstLaunchDate is the clock's 09:30 UTC shown as 12:30+03:00.
  EXPECT_EQ(SaveDataText::Write(FreshAfterLocalLoad(clock)),
            R"({"CurrentLevel":1,"CurrentCustomizationUI":"Base","CurrentCustomPartialKeys":null,)"
            R"("BuyedCustomizationUI":[],"BuyedCustomPartial":null,"CurrentMoney":0,"LevelsStatus":{},)"
            R"("MusicVolume":0.6,"SoundVolume":0.6,"IsVibro":false,"Language":null,)"
            R"("DailyRewardDate":"0001-01-01T00:00:00","DailyCount":0,"IsRated":false,)"
            R"("LastSaveDate":"0001-01-01T00:00:00","FirstLaunchDate":"2024-03-15T12:30:00+03:00",)"
            R"("CompletedLvlCount":0,"PLayedLvlCount":0,"CalculateLevelCount":0})");
}

// Gives the stored members values a new record does not have, so one that is skipped in writing or
// reading changes the result. A member added to the record needs a value here and a place in
// kFilledText.
SaveData FilledRecord(const engine::WallClock& clock) {
  SaveData data(clock);
  data.CurrentLevel = 2;
  data.CurrentCustomizationUI = "Neon";
  data.CurrentCustomPartialKeys = std::vector<PartialCustomEquipData>{{CustomType::Bomb, "Neon"},
                                                                      {CustomType::CharacterMarmon, "Base"}};
  data.BuyedCustomizationUI = std::vector<std::string>{"Base", "Neon"};
  // The constructor already puts "Base" in the list, so the push gives ["Base","Neon"], and the
  // Line slot has ["Base"] without a push.
  PartialCustomData bombs(CustomType::Bomb);
  bombs.CustomKeys.push_back("Neon");
  data.BuyedCustomPartial = std::vector<PartialCustomData>{bombs, PartialCustomData(CustomType::Line)};
  data.CurrentMoney = -15;
  data.LevelsStatus.emplace();
  // Inserted as 3, 1, 2, so that a map sorted by level would give a different text.
  data.LevelsStatus->Set(3, {3, 0});
  data.LevelsStatus->Set(1, {1, 2});
  data.LevelsStatus->Set(2, {0, 1});
  data.MusicVolume = 1.0f;
  data.SoundVolume = 0.0f;
  data.IsVibro = true;
  data.Language = "ru";
  data.DailyRewardDate = DateTime::Today(clock);
  data.DailyCount = 2;
  data.IsRated = true;
  // 123456700 ns is 0.1234567 s, the seven digits the format can hold. Anything finer could not
  // come back equal.
  data.LastSaveDate = DateTime::FromInstant(clock.Now() + std::chrono::nanoseconds(123456700), clock);
  // 21:00:05 UTC plus three hours falls on the next day, so the local date has to be written and
  // not the UTC one.
  data.FirstLaunchDate = DateTime::FromInstant(MakeUtc(2024, 1, 2, 21, 0, 5), clock);
  return data;
}

// The three counts at the end follow from the map: 3 + 1 + 0 gives 4 completions, the skips 0 + 2
// + 1 bring the total to 7, and two levels have a completion.
constexpr const char* kFilledText =
    R"({"CurrentLevel":2,"CurrentCustomizationUI":"Neon",)"
    R"("CurrentCustomPartialKeys":[{"CustomType":0,"Key":"Neon"},{"CustomType":11,"Key":"Base"}],)"
    R"("BuyedCustomizationUI":["Base","Neon"],)"
    R"("BuyedCustomPartial":[{"CustomType":0,"CustomKeys":["Base","Neon"]},{"CustomType":9,"CustomKeys":["Base"]}],)"
    R"("CurrentMoney":-15,)"
    R"("LevelsStatus":{"3":{"CompletedCount":3,"SkipCount":0},"1":{"CompletedCount":1,"SkipCount":2},)"
    R"("2":{"CompletedCount":0,"SkipCount":1}},)"
    R"("MusicVolume":1.0,"SoundVolume":0.0,"IsVibro":true,"Language":"ru",)"
    R"("DailyRewardDate":"2024-03-15T00:00:00+03:00","DailyCount":2,"IsRated":true,)"
    R"("LastSaveDate":"2024-03-15T12:30:00.1234567+03:00","FirstLaunchDate":"2024-01-03T00:00:05+03:00",)"
    R"("CompletedLvlCount":4,"PLayedLvlCount":7,"CalculateLevelCount":2})";

TEST(SaveDataTextTest, FilledRecordKeepsTheMapInInsertionOrder) {
  const ManualWallClock clock = ClockAt(kPlus3);
  const SaveData data = FilledRecord(clock);
  ASSERT_EQ(SaveDataText::Write(data), kFilledText);

  // Read from the constant and not from the writer's output, so reader and writer are each held to
  // the same fixed text.
  const SaveData back = ReadOrFail(kFilledText, clock);
  EXPECT_EQ(back, data);
  std::vector<int> order;
  for (const auto& [level, counts] : *back.LevelsStatus) order.push_back(level);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(SaveDataText::Write(back), kFilledText);
}

TEST(SaveDataTextTest, DerivedCounts) {
  SaveData data(ClockAt(0));
  EXPECT_EQ(data.CompletedLvlCount(), 0);  // null map
  data.LevelsStatus.emplace();
  data.LevelsStatus->Set(5, {3, 0});  // completed three times: counted once by CalculateLevelCount
  data.LevelsStatus->Set(6, {0, 2});  // only skipped
  data.LevelsStatus->Set(7, {1, 1});
  EXPECT_EQ(data.CompletedLvlCount(), 4);
  // The 4 completions plus 0 + 2 + 1 skips. Level 6 adds to this sum with skips alone.
  EXPECT_EQ(data.PLayedLvlCount(), 7);
  // Levels 5 and 7. Level 6 has no completion.
  EXPECT_EQ(data.CalculateLevelCount(), 2);
  data.LevelsStatus->Set(8, {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()});
  // The sum stops at the largest int. Plain int addition would overflow, which is undefined for
  // signed numbers.
  EXPECT_EQ(data.PLayedLvlCount(), std::numeric_limits<int>::max());
}

TEST(SaveDataTextTest, FloatForm) {
  struct Case {
    float value;
    const char* text;
  };
  // The short form is used when it reads back as the same float: 0.6, not 0.600000024. A third
  // needs nine digits, because 0.3333333 is another float. Whole values keep ".0", and 0.00001 and
  // 1e10 switch to an exponent. NaN and infinity have no JSON form and become the default volume
  // 0.6.
  const std::vector<Case> cases = {
      {0.6f, "0.6"},
      {1.0f, "1.0"},
      {0.0f, "0.0"},
      {0.5f, "0.5"},
      {1.0f / 3.0f, "0.333333343"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {16777216.0f, "16777216.0"},
      {1e10f, "1E+10"},
      {0.123456789f, "0.123456791"},
      {-2.5f, "-2.5"},
      {std::numeric_limits<float>::quiet_NaN(), "0.6"},
      {std::numeric_limits<float>::infinity(), "0.6"},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveDataText::FormatFloat(c.value), c.text) << c.value;
}

TEST(SaveDataTextTest, WriterNeverWritesVolumesOutOfRange) {
  struct Case {
    float value;
    const char* written;
  };
  // A finite value goes to the nearer end of 0 to 1, so 1.5 becomes 1.0 and -0.25 becomes 0.0. A
  // value that is not finite says nothing about a volume and gives the default.
  const std::vector<Case> cases = {{std::numeric_limits<float>::quiet_NaN(), "0.6"},
                                   {-std::numeric_limits<float>::infinity(), "0.6"},
                                   {1.5f, "1.0"},
                                   {-0.25f, "0.0"},
                                   {0.25f, "0.25"}};
  for (const Case& c : cases) {
    SaveData data(ClockAt(0));
    data.MusicVolume = c.value;
    const std::string text = SaveDataText::Write(data);
    // The comma closes the search, so a longer number that merely starts with the expected digits
    // does not match.
    EXPECT_NE(text.find(std::string("\"MusicVolume\":") + c.written + ","), std::string::npos) << text;
  }
}

TEST(SaveDataTextTest, VolumesReadFromATextAreClamped) {
  struct Case {
    const char* json;
    float expected;
    bool warned;
  };
  // Beyond the float range a number is an infinite float: the default.
  const std::vector<Case> cases = {{"1.5", 1.0f, true}, {"-0.2", 0.0f, true},  {"1e39", 0.6f, true},
                                   {"-1e39", 0.6f, true}, {"1", 1.0f, false}, {"0", 0.0f, false},
                                   {"0.25", 0.25f, false}, {"1E-05", 0.00001f, false}};
  const ManualWallClock clock = ClockAt(0);
  for (const Case& c : cases) {
    // A new capture for each case keeps the count at 0 or 1 for this text alone.
    engine::LogCapture log;
    const SaveData data = ReadOrFail(std::string(R"({"SoundVolume":)") + c.json + "}", clock);
    EXPECT_EQ(data.SoundVolume, c.expected) << c.json;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SoundVolume"), c.warned ? 1 : 0) << c.json << log.Dump();
  }
}

TEST(SaveDataTextTest, StringEscapes) {
  struct Case {
    std::string value;
    std::string written;
  };
  // Control characters below 0x20 are escaped, but 0x7F stays as it is. U+0085, U+2028 and U+2029
  // are escaped although JSON allows them raw. Bytes that are not UTF-8 become one U+FFFD each, so
  // the surrogate's three bytes give three. The literals are split after \x80 and the like,
  // because a hex escape would take a following b, c or d as one more digit.
  const std::vector<Case> cases = {
      {"quote\" back\\slash", R"("quote\" back\\slash")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string("\x01\x1f\x7f", 3), std::string("\"\\u0001\\u001f\x7f\"")},
      {std::string("nul\0!", 5), R"("nul\u0000!")"},
      {"\xC2\x85|\xE2\x80\xA8|\xE2\x80\xA9", R"("\u0085|\u2028|\u2029")"},
      {"caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x98\x80 /", "\"caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x98\x80 /\""},
      // Bytes that are not UTF-8 (a stray continuation, an overlong form, a surrogate, a cut end).
      {"a\x80" "b\xC0\xAF" "c\xED\xA0\x80" "d\xE2\x82", "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c"
                                                      "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "d\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  const ManualWallClock clock = ClockAt(0);
  for (const Case& c : cases) {
    SaveData data(clock);
    data.Language = c.value;
    const std::string text = SaveDataText::Write(data);
    EXPECT_NE(text.find("\"Language\":" + c.written + ","), std::string::npos) << text;
    const SaveData back = ReadOrFail(text, clock);
    // The texts are compared and not the values, since a replaced byte does not come back.
    EXPECT_EQ(SaveDataText::Write(back), text);
  }
}

TEST(SaveDataTextTest, DateTimesCarryTheZoneOffset) {
  struct Case {
    int offsetSeconds;
    const char* now;
    const char* midnight;
  };
  // The clock stands at 09:30 UTC in each case. At -09:30 that is exactly local midnight, so both
  // dates are the same.
  const std::vector<Case> cases = {
      {kPlus3, "2024-03-15T12:30:00+03:00", "2024-03-15T00:00:00+03:00"},
      {kMinus5, "2024-03-15T04:30:00-05:00", "2024-03-15T00:00:00-05:00"},
      {kPlus530, "2024-03-15T15:00:00+05:30", "2024-03-15T00:00:00+05:30"},
      {0, "2024-03-15T09:30:00+00:00", "2024-03-15T00:00:00+00:00"},
      {-9 * 3600 - 30 * 60, "2024-03-15T00:00:00-09:30", "2024-03-15T00:00:00-09:30"},
  };
  for (const Case& c : cases) {
    const ManualWallClock clock = ClockAt(c.offsetSeconds);
    SaveData data(clock);
    // Only this date is set by hand. FirstLaunchDate gets the clock's time from the constructor.
    data.DailyRewardDate = DateTime::Today(clock);
    const std::string text = SaveDataText::Write(data);
    EXPECT_NE(text.find(std::string("\"FirstLaunchDate\":\"") + c.now + "\""), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("\"DailyRewardDate\":\"") + c.midnight + "\""), std::string::npos) << text;
  }
}

TEST(SaveDataTextTest, DateTimesReadUnderAnotherZoneKeepTheirInstant) {
  struct Case {
    const char* stored;
    int readerOffsetSeconds;
    // When given, it replaces the fixed offset, so that the offset can depend on the date being
    // read.
    const char* zoneName;  // zone rules instead of a fixed offset
    const char* rewritten;
  };
  // The first stored value, 12:30+03:00, is 09:30 UTC, which a reader at -05:00 writes as
  // 04:30-05:00. The text changes, the instant does not.
  const std::vector<Case> cases = {
      {"2024-03-15T12:30:00+03:00", kMinus5, nullptr, "2024-03-15T04:30:00-05:00"},
      {"2024-03-15T04:30:00-05:00", kPlus530, nullptr, "2024-03-15T15:00:00+05:30"},
      {"2024-03-15T15:00:00.5+05:30", kPlus3, nullptr, "2024-03-15T12:30:00.5+03:00"},
      {"2024-03-15T09:30:00Z", kPlus3, nullptr, "2024-03-15T12:30:00+03:00"},
      {"2024-03-15T09:30:00z", 0, nullptr, "2024-03-15T09:30:00+00:00"},
      // The offset is the zone's at that date, not today's.
      {"2024-01-10T12:00:00+00:00", 0, "America/New_York", "2024-01-10T07:00:00-05:00"},
      {"2024-07-10T12:00:00+00:00", 0, "America/New_York", "2024-07-10T08:00:00-04:00"},
      {"2024-07-10T12:00:00+00:00", 0, "Asia/Kolkata", "2024-07-10T17:30:00+05:30"},
      // Without an offset a value stays unzoned, whatever the reader's zone.
      {"2023-11-05T01:30:00", kPlus3, nullptr, "2023-11-05T01:30:00"},
      {"2023-11-05T01:30:00.0000001", kPlus3, nullptr, "2023-11-05T01:30:00.0000001"},
  };
  for (const Case& c : cases) {
    ManualWallClock clock = ClockAt(c.readerOffsetSeconds);
    if (c.zoneName != nullptr) clock.SetZone(c.zoneName);
    const SaveData data = ReadOrFail(std::string(R"({"LastSaveDate":")") + c.stored + "\"}", clock);
    const std::string text = SaveDataText::Write(data);
    EXPECT_NE(text.find(std::string("\"LastSaveDate\":\"") + c.rewritten + "\""), std::string::npos)
        << c.stored << " -> " << text;
  }
}

TEST(SaveDataTextTest, AbsentMembersKeepTheCreationValues) {
  const ManualWallClock clock = ClockAt(kPlus3);
  const SaveData data = ReadOrFail(R"({"CurrentMoney":7})", clock);
  // Made with the same clock, so its FirstLaunchDate equals the one the reader fills in for the
  // absent member.
  SaveData expected(clock);
  expected.CurrentMoney = 7;
  EXPECT_EQ(data, expected);
  EXPECT_EQ(data.FirstLaunchDate, DateTime::Now(clock));  // the time of reading
  // The reader does not create the map. A caller that needs one has to do so, as the controller
  // does after loading.
  EXPECT_FALSE(data.LevelsStatus.has_value());
}

TEST(SaveDataTextTest, ReaderTolerance) {
  const ManualWallClock clock = ClockAt(kPlus3);
  // Names in any case and order, members the record does not declare, the counts with any values,
  // nulls, and a slot record without CustomKeys.
  const SaveData data = ReadOrFail(
      R"({ "levelsstatus" : { "9" : { "skipcount" : 1, "Extra" : [1, {"a": null}], "COMPLETEDCOUNT" : 2 } },)"
      R"( "CompletedLvlCount": "not a number", "PLayedLvlCount": {"x": [1]}, "calculatelevelcount": -5,)"
      R"( "Unknown": {"deep": [[[]]]}, "currentLEVEL": 4, "CurrentCustomizationUI": null, "Language": null,)"
      R"( "BuyedCustomizationUI": null, "BuyedCustomPartial": [ {"customtype": 7}, {"CustomKeys": [], "CustomType": 8} ],)"
      R"( "CurrentCustomPartialKeys": [ {"key": "Gold", "Other": 1, "customType": 2} ], "CurrentLevel": 5 })",
      clock);
  EXPECT_EQ(data.CurrentLevel, 5);  // the later of two matching members wins
  // An explicit null empties the member. An absent one would have kept "Base".
  EXPECT_FALSE(data.CurrentCustomizationUI.has_value());
  EXPECT_FALSE(data.Language.has_value());
  EXPECT_FALSE(data.BuyedCustomizationUI.has_value());
  ASSERT_TRUE(data.LevelsStatus.has_value());
  // The text has the skips first, so this also shows that the counters are matched by name: 2
  // completions, 1 skip.
  EXPECT_EQ(data.LevelsStatus->TryGet(9), (LevelDataStruct{2, 1}));
  ASSERT_TRUE(data.BuyedCustomPartial.has_value());
  ASSERT_EQ(data.BuyedCustomPartial->size(), 2u);
  EXPECT_EQ((*data.BuyedCustomPartial)[0].CustomType, CustomType::Ground);
  // CustomKeys was absent here, so the constructor's "Base" stays. The next record gives an empty
  // list, which replaces it.
  EXPECT_EQ((*data.BuyedCustomPartial)[0].CustomKeys, std::vector<std::string>{"Base"});
  EXPECT_TRUE((*data.BuyedCustomPartial)[1].CustomKeys.empty());
  ASSERT_TRUE(data.CurrentCustomPartialKeys.has_value());
  EXPECT_EQ(data.CurrentCustomPartialKeys->front(), (PartialCustomEquipData{CustomType::Hingle, "Gold"}));
}

// A null where a slot record stands says nothing about any slot, and a null list of owned keys owns
// nothing: the rest of the record, progress and coins, is kept.
TEST(SaveDataTextTest, NullSlotRecordsAreLeftOutAndANullKeyListOwnsNothing) {
  const ManualWallClock clock = ClockAt(kPlus3);
  engine::LogCapture log;
  const SaveData data = ReadOrFail(
      R"({"CurrentMoney": 40, "CurrentCustomPartialKeys": [null, {"CustomType": 2, "Key": "Gold"}, null],)"
      R"( "BuyedCustomPartial": [{"CustomType": 1, "CustomKeys": null}, null]})",
      clock);
  EXPECT_EQ(data.CurrentMoney, 40);
  EXPECT_EQ(data.CurrentCustomPartialKeys,
            (std::vector<PartialCustomEquipData>{PartialCustomEquipData{CustomType::Hingle, "Gold"}}));
  ASSERT_TRUE(data.BuyedCustomPartial.has_value());
  ASSERT_EQ(data.BuyedCustomPartial->size(), 1u);
  EXPECT_EQ((*data.BuyedCustomPartial)[0].CustomType, CustomType::BG);
  // Null is not the same as absent: it clears the list, where leaving the member out would keep
  // "Base".
  EXPECT_TRUE((*data.BuyedCustomPartial)[0].CustomKeys.empty());
  // The index counts places in the text, nulls included, and not places in the list that was read,
  // which has one entry.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CurrentCustomPartialKeys[2] is null"));
}

TEST(SaveDataTextTest, UnreadableTexts) {
  struct Case {
    std::string text;
    const char* reason;  // part of the error
  };
  // The object is one level and the arrays 64 more, which makes 65.
  const std::string deep65 = R"({"x":)" + std::string(64, '[') + std::string(64, ']') + "}";
  // Numbers are tested just past the range: -2147483649 is one below the smallest int, and twenty
  // nines exceed 64 bits, so they are reported as 1e+20. A date with an offset must stay within
  // the years 1 to 9999 in UTC too: midnight at +03:00 on the first day falls before year 1, and
  // 23:00 at -03:00 on the last day falls in year 10000. The last text is the limit plus the 8
  // characters around the filler.
  const std::vector<Case> cases = {
      {"", "not valid JSON"},
      {"{", "not valid JSON"},
      {R"({"CurrentLevel":1,})", "not valid JSON"},
      {R"({"CurrentLevel":1} x)", "not valid JSON"},
      {"{\"Language\":\"\xFF\"}", "not valid JSON"},
      {R"({"Language":NaN})", "not valid JSON"},
      {R"({"MusicVolume":1e400})", "number overflow"},
      {"[]", "not a JSON object"},
      {"5", "not a JSON object"},
      {"null", "not a JSON object"},
      {R"({"CurrentLevel":"5"})", "member CurrentLevel must be an integer, not a string"},
      {R"({"CurrentLevel":3000000000})", "member CurrentLevel holds 3000000000, outside the 32-bit range"},
      {R"({"CurrentMoney":-2147483649})", "member CurrentMoney holds -2147483649, outside the 32-bit range"},
      {R"({"CurrentMoney":99999999999999999999})", "member CurrentMoney holds 1e+20, outside the 32-bit range"},
      {R"({"CurrentMoney":5e9})", "member CurrentMoney holds 5e+09, outside the 32-bit range"},
      {R"({"DailyCount":1.5})", "member DailyCount must be an integer, not a fractional number"},
      {R"({"CurrentLevel":null})", "member CurrentLevel must be an integer, not null"},
      {R"({"IsVibro":1})", "member IsVibro must be a boolean"},
      {R"({"MusicVolume":"0.5"})", "member MusicVolume must be a number"},
      {R"({"Language":5})", "member Language must be a string or null"},
      {R"({"Language":["ru"]})", "member Language must be a single value"},
      {R"({"LevelsStatus":[]})", "member LevelsStatus must be an object or null"},
      {R"({"LevelsStatus":{"x":{}}})", "level key \"x\""},
      {R"({"LevelsStatus":{"4000000000":{}}})", "level key \"4000000000\""},
      {R"({"LevelsStatus":{"1":null}})", "member LevelsStatus.\"1\" must be an object of counters"},
      {R"({"LevelsStatus":{"1":{"SkipCount":3000000000}}})", "member LevelsStatus.\"1\".SkipCount holds 3000000000"},
      {R"({"BuyedCustomizationUI":[null]})", "member BuyedCustomizationUI[0] must be a string, not null"},
      {R"({"BuyedCustomizationUI":"Base"})", "member BuyedCustomizationUI must be a list or null"},
      {R"({"BuyedCustomPartial":[{"CustomType":0},{"CustomType":12}]})",
       "member BuyedCustomPartial[1].CustomType holds 12, which is not a slot"},
      {R"({"BuyedCustomPartial":[{"CustomKeys":["a"]}]})", "member BuyedCustomPartial[0] lacks CustomType"},
      {R"({"BuyedCustomPartial":[{"CustomType":1,"CustomKeys":5}]})", "CustomKeys must be a list of strings or null"},
      {R"({"BuyedCustomPartial":[7]})", "member BuyedCustomPartial[0] must be an object"},
      {R"({"CurrentCustomPartialKeys":[{"CustomType":1}]})", "member CurrentCustomPartialKeys[0] lacks Key"},
      {R"({"CurrentCustomPartialKeys":[{"CustomType":1,"Key":null}]})", "Key must be a string, not null"},
      {R"({"DailyRewardDate":"yesterday"})", "member DailyRewardDate \"yesterday\" is not a date-time"},
      {R"({"DailyRewardDate":null})", "member DailyRewardDate must be a date-time string"},
      {R"({"DailyRewardDate":"2023-02-29T00:00:00"})", "is not a valid date and time"},
      {R"({"DailyRewardDate":"2024-01-01T24:00:00"})", "is not a valid date and time"},
      {R"({"LastSaveDate":"2024-01-01T00:00:00.12345678"})", "more than 7 digits"},
      {R"({"LastSaveDate":"2024-01-01T00:00:00+3:00"})", "bad offset"},
      {R"({"LastSaveDate":"2024-01-01T00:00:00+15:00"})", "bad offset"},
      {R"({"LastSaveDate":"2024-01-01T00:00:00 "})", "unexpected text"},
      {R"({"FirstLaunchDate":"0001-01-01T00:00:00+03:00"})", "outside the years 1 to 9999"},
      {R"({"FirstLaunchDate":"9999-12-31T23:00:00-03:00"})", "outside the years 1 to 9999"},
      {deep65, "nested deeper than 64"},
      {"{\"x\":\"" + std::string(SaveDataText::kMaxTextBytes, 'a') + "\"}", "over the limit"},
  };
  const ManualWallClock clock = ClockAt(0);
  for (const Case& c : cases) {
    const auto read = SaveDataText::Read(c.text, clock);
    // Cut to 200 characters, or a failure of the last case would print more than a mebibyte.
    EXPECT_FALSE(read.data.has_value()) << c.text.substr(0, 200);
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.text.substr(0, 200) << "\n  error: " << read.error;
  }
}

TEST(SaveDataTextTest, NestingUpToTheLimitIsRead) {
  // The object and 63 arrays make exactly 64 levels. The brackets in "y" stand inside a string and
  // must not count, or the text would be refused.
  const std::string deep64 = R"({"x":)" + std::string(63, '[') + std::string(63, ']') + R"(,"y":"[[[[{{"})";
  EXPECT_TRUE(SaveDataText::Read(deep64, ClockAt(0)).data.has_value());
}

// Cut, flipped and spliced copies of a real text: each one is read or refused, never a crash.
TEST(SaveDataTextTest, DamagedTextsNeverCrashTheReader) {
  engine::LogCapture log;
  const ManualWallClock clock = ClockAt(kPlus3);
  const std::string good = kFilledText;
  // A fixed seed, so a failing round comes back when the same build runs again.
  std::mt19937 rng(12345);
  // Mostly characters with a meaning in JSON, numbers, literals and dates, which reach deeper into
  // the reader than random bytes would. The last two are never valid UTF-8 on their own.
  const std::string alphabet = "{}[]\":,0123456789-+.eEtrufalsn\\ uZT\x80\xFF";
  int readable = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string text = good;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = rng() % text.size();
      switch (rng() % 3) {
        case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
        // May run past the end: erase stops there, and so does substr below.
        case 1: text.erase(at, 1 + rng() % 8); break;
        default: text.insert(at, good.substr(rng() % good.size(), 1 + rng() % 12)); break;
      }
      // The next round takes a remainder by text.size(), so the text must not stay empty.
      if (text.empty()) text = "{";
    }
    const auto read = SaveDataText::Read(text, clock);
    if (read.data) {
      ++readable;
      // Whatever was read writes a text that reads back the same.
      const std::string again = SaveDataText::Write(*read.data);
      const auto reread = SaveDataText::Read(again, clock);
      ASSERT_TRUE(reread.data.has_value()) << again;
      // The second text has to equal the first, so clamped volumes, dropped nulls and rewritten
      // dates settle after one pass.
      EXPECT_EQ(SaveDataText::Write(*reread.data), again);
    } else {
      EXPECT_FALSE(read.error.empty());
    }
  }
  // If each damaged text were refused, the rewriting checks above would never run and the test
  // would pass without them.
  EXPECT_GT(readable, 0);
}

}  // namespace
