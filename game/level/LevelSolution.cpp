/*
 * Reads a recorded solution from JSON, checks it and works out when its input ends. Read goes
 * through the keys strictly: an unknown key, a wrong type or a value out of range ends it with an
 * error that names the field. Checks that compare several fields wait until all keys are read, so
 * they don't depend on key order. The overlap check uses StrokeEndMs, the same sum that EndMs
 * starts from.
 */
#include "game/level/LevelSolution.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StrCat.h"
#include "engine/templates/FieldReader.h"
#include "engine/templates/JsonFile.h"

namespace game {

namespace {

// The finite check comes after the conversion to float, because a valid JSON number such as 1e39
// is too large for one.
bool ReadPoint(const nlohmann::json& value, engine::Vec2& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  out = {value[0].get<float>(), value[1].get<float>()};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

// Only JSON integers pass, so 20.0 is refused. The value is stored before the range check, so
// after a false return the output must not be used. An unsigned number beyond the signed range
// turns negative here and fails the check as well.
bool ReadMs(const nlohmann::json& value, std::int64_t& out) {
  if (!value.is_number_integer()) return false;
  out = value.get<std::int64_t>();
  return out >= 0 && out <= 3600 * 1000;
}

}  // namespace

// Each point takes one interval, the last one included. With startMs 800, an interval of 20 and
// three points, the points fall at 800, 820 and 840 and the pointer lifts at 860.
std::int64_t LevelSolution::StrokeEndMs() const {
  if (points.empty()) return startMs;
  return startMs + static_cast<std::int64_t>(points.size()) * pointIntervalMs;
}

std::int64_t LevelSolution::EndMs() const {
  std::int64_t end = StrokeEndMs();
  // Taps may be listed in any order, so each is compared and not just the last. A tap at 2000 ends
  // at 2020 and counts if the stroke is over before that.
  for (const Tap& tap : taps) end = std::max(end, tap.atMs + kTapHoldMs);
  return end;
}

std::string LevelSolution::PathFor(const std::string& levelPath) {
  const std::string suffix = ".json";
  // The size test keeps the subtraction from wrapping on a path shorter than the suffix. A path
  // without the suffix gets the ending added whole: "level03" and "level03.json" both give
  // "level03.solution.json".
  const bool hasSuffix =
      levelPath.size() >= suffix.size() && levelPath.compare(levelPath.size() - suffix.size(), suffix.size(), suffix) == 0;
  return (hasSuffix ? levelPath.substr(0, levelPath.size() - suffix.size()) : levelPath) + ".solution.json";
}

engine::TemplateResult<LevelSolution> LevelSolution::Read(const std::string& path) {
  const auto fail = [&path](std::string field, std::string reason) {
    return engine::TemplateError{path, {}, std::move(field), std::move(reason)};
  };
  engine::TemplateResult<nlohmann::json> read = engine::ReadJsonFile(path);
  if (!read) return read.Error();
  const nlohmann::json& document = read.Value();
  if (!document.is_object()) return fail({}, "expected an object, got " + engine::FieldReader::Describe(document));

  LevelSolution solution;
  bool hasFormat = false;
  for (const auto& [key, value] : document.items()) {
    if (key == "format") {
      if (!value.is_number_integer() || value.get<std::int64_t>() != kFormat)
        return fail(key, engine::StrCat("expected ", kFormat));
      hasFormat = true;
    } else if (key == "note") {
      if (!value.is_string()) return fail(key, "expected a string, got " + engine::FieldReader::Describe(value));
      solution.note = value.get<std::string>();
    } else if (key == "stroke") {
      if (!value.is_object()) return fail(key, "expected an object, got " + engine::FieldReader::Describe(value));
      for (const auto& [strokeKey, item] : value.items()) {
        const std::string field = "stroke." + strokeKey;
        if (strokeKey == "startMs") {
          if (!ReadMs(item, solution.startMs)) return fail(field, "expected whole milliseconds from 0 to one hour");
        } else if (strokeKey == "pointIntervalMs") {
          if (!ReadMs(item, solution.pointIntervalMs) || solution.pointIntervalMs < 1)
            return fail(field, "expected whole milliseconds, at least 1");
        } else if (strokeKey == "points") {
          if (!item.is_array()) return fail(field, "expected an array, got " + engine::FieldReader::Describe(item));
          for (std::size_t i = 0; i < item.size(); ++i) {
            engine::Vec2 point;
            if (!ReadPoint(item[i], point)) return fail(engine::StrCat(field, "[", i, "]"), "expected [x, y] in world units");
            solution.points.push_back(point);
          }
        } else {
          return fail(field, "unknown key");
        }
      }
      // Tested once the whole stroke object is read. No points at all is allowed, as a solution
      // may consist of taps alone; one or two are refused because LineCreator::EndStroke makes a
      // line only from three dots.
      if (!solution.points.empty() && solution.points.size() < 3)
        return fail("stroke.points", engine::StrCat("a stroke needs 3 points or more to become a line, has ",
                                                    solution.points.size()));
    } else if (key == "taps") {
      if (!value.is_array()) return fail(key, "expected an array, got " + engine::FieldReader::Describe(value));
      for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string field = engine::StrCat("taps[", i, "]");
        const nlohmann::json& entry = value[i];
        if (!entry.is_object()) return fail(field, "expected an object, got " + engine::FieldReader::Describe(entry));
        Tap tap;
        // Presence is tracked apart from the values, since the defaults (time 0, point at the
        // origin) are also valid input and could not show that a key is missing.
        bool hasAt = false, hasPoint = false;
        for (const auto& [tapKey, item] : entry.items()) {
          if (tapKey == "atMs") {
            if (!ReadMs(item, tap.atMs)) return fail(field + ".atMs", "expected whole milliseconds from 0 to one hour");
            hasAt = true;
          } else if (tapKey == "point") {
            if (!ReadPoint(item, tap.point)) return fail(field + ".point", "expected [x, y] in world units");
            hasPoint = true;
          } else {
            return fail(field + "." + tapKey, "unknown key");
          }
        }
        if (!hasAt) return fail(field + ".atMs", "missing");
        if (!hasPoint) return fail(field + ".point", "missing");
        solution.taps.push_back(tap);
      }
    } else {
      return fail(key, "unknown key");
    }
  }
  if (!hasFormat) return fail("format", engine::StrCat("missing; expected ", kFormat));
  // One pointer: a tap inside the stroke would end it.
  for (std::size_t i = 0; i < solution.taps.size(); ++i) {
    const Tap& tap = solution.taps[i];
    // The tap's hold time counts too. For a stroke from 800 to 860, a tap at 780 is over at 800
    // and passes, one at 781 is refused, one at 860 still collides with the release, and 861
    // passes. Without points there is no press to collide with, so startMs alone blocks nothing.
    if (!solution.points.empty() && tap.atMs + kTapHoldMs > solution.startMs && tap.atMs <= solution.StrokeEndMs())
      return fail(engine::StrCat("taps[", i, "].atMs"), engine::StrCat("falls inside the stroke (", solution.startMs,
                                                                      " to ", solution.StrokeEndMs(), " ms)"));
  }
  return solution;
}

}  // namespace game
