/*
 * Parses a text script of timed pointer input into commands and plays them against the input and
 * render systems. LoadInputScript reads the file under a size cap and hands the text to
 * ParseInputScript, which gives up at the first bad line. InputScriptPlayer then walks the list:
 * Advance, called before each frame with the current time, starts the commands that have come due
 * until a wait or a drag holds it back. Waits and drags move dueMs_ on by their scripted length,
 * so late frames do not add up to drift.
 */
#include "app/InputScript.h"

#include <charconv>
#include <cmath>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// Said after a refused time that is a plain number: it was refused for its size.
std::string TooLongNote(std::string_view word) {
  // "-5" and "1.5" are not all digits, so they get no note: their size is not what is wrong with
  // them.
  const bool digits = !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
  return digits ? " (at most " + std::to_string(kMaxScriptMs) + ", 24 hours)" : "";
}

// Dropping '\r' lets scripts with Windows line endings parse, since lines are cut at '\n' alone
// and Words does not split on '\r'.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Runs of spaces and tabs count as one gap. The words are views into the caller's text and must
// not outlive it.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

bool ParseFloat(std::string_view word, float& out) {
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars accepts "inf" and "nan", so the finite check is needed to refuse them. `out` keeps
  // its old value on failure.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// The line without its comment: a '#' at its start or after a space or tab, up to the end.
std::string_view StripComment(std::string_view line) {
  // "click Button #2" is cut to "click Button ", while "click Button#2" keeps its '#' because no
  // space comes before it.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

// The borders count as inside, so 0 and the full width or height are valid coordinates.
bool InsideArea(engine::Vec2 p) {
  return p.x >= 0.0f && p.x <= kScriptAreaWidth && p.y >= 0.0f && p.y <= kScriptAreaHeight;
}

std::string PointText(engine::Vec2 p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ")";
  return out.str();
}

bool ParseMs(std::string_view word, long long& out) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || value < 0 || value > kMaxScriptMs) return false;
  out = value;
  return true;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseInputScript(std::string_view text, std::string_view name,
                                                           std::string& error) {
  std::vector<ScriptCommand> commands;
  long long totalMs = 0;
  int lineNumber = 0;
  std::size_t pos = 0;
  // The <= lets the text after the last newline count as a line of its own, even when it is empty.
  // Where no newline is left, end becomes text.size() and pos one more than that, which ends the
  // loop.
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = Trim(StripComment(text.substr(pos, end - pos)));
    pos = end + 1;
    ++lineNumber;
    if (line.empty()) continue;

    // Returns nullopt itself, so a check can set the error and leave the parser in one statement.
    const auto fail = [&](const std::string& reason) {
      error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + reason;
      return std::nullopt;
    };
    const std::vector<std::string_view> words = Words(line);
    // The line is trimmed and not empty, so there is at least one word.
    const std::string_view verb = words[0];
    ScriptCommand command;
    command.line = lineNumber;
    // Cut from the line and not joined from the words, so spaces inside an object's name or a file
    // name survive.
    const std::string_view rest = Trim(line.substr(verb.size()));

    if (verb == "wait") {
      command.kind = Kind::Wait;
      if (words.size() != 2) return fail("wait takes one value, the milliseconds to wait");
      if (!ParseMs(words[1], command.durationMs))
        return fail("wait needs a whole number of milliseconds, got \"" + std::string(words[1]) + "\"" +
                    TooLongNote(words[1]));
    } else if (verb == "down" || verb == "move" || verb == "up") {
      command.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
      if (words.size() != 3) return fail(std::string(verb) + " takes two values, X and Y");
      engine::Vec2 p;
      if (!ParseFloat(words[1], p.x) || !ParseFloat(words[2], p.y))
        return fail(std::string(verb) + " needs numbers for X and Y, got \"" + std::string(rest) + "\"");
      if (!InsideArea(p)) return fail(std::string(verb) + " " + PointText(p) + " lies outside the 540x960 reference area");
      command.points.push_back(p);
    } else if (verb == "drag") {
      command.kind = Kind::Drag;
      const std::size_t values = words.size() - 1;
      // Two points and a time make 5 values and each further point adds 2, so a valid count is
      // odd.
      if (values < 5 || values % 2 == 0)
        return fail("drag takes two or more points (X Y pairs) and then the milliseconds, got " +
                    std::to_string(values) + " values");
      // The bound leaves out the last word, the time. "drag 10 20 30 40 500" has 6 words: i takes
      // 1 and 3, which (i + 1) / 2 reports as points 1 and 2, and words[5] is left for ParseMs.
      for (std::size_t i = 1; i + 1 < words.size(); i += 2) {
        engine::Vec2 p;
        if (!ParseFloat(words[i], p.x) || !ParseFloat(words[i + 1], p.y))
          return fail("drag point " + std::to_string((i + 1) / 2) + " is not two numbers: \"" + std::string(words[i]) +
                      " " + std::string(words[i + 1]) + "\"");
        if (!InsideArea(p))
          return fail("drag point " + std::to_string((i + 1) / 2) + " " + PointText(p) +
                      " lies outside the 540x960 reference area");
        command.points.push_back(p);
      }
      if (!ParseMs(words.back(), command.durationMs))
        return fail("drag needs a whole number of milliseconds last, got \"" + std::string(words.back()) + "\"" +
                    TooLongNote(words.back()));
    } else if (verb == "click") {
      command.kind = Kind::Click;
      if (rest.empty()) return fail("click needs the name of a button's object");
      command.text = std::string(rest);
    } else if (verb == "screenshot") {
      command.kind = Kind::Screenshot;
      if (rest.empty()) return fail("screenshot needs a file name");
      command.text = std::string(rest);
    } else if (verb == "quit") {
      command.kind = Kind::Quit;
      if (words.size() != 1) return fail("quit takes no values");
    } else {
      return fail("unknown command \"" + std::string(verb) +
                  "\" (expected wait, down, move, up, drag, click, screenshot or quit)");
    }
    // Checked before it is added, so the sum can neither overflow nor pass the bound.
    if (command.durationMs > kMaxScriptMs - totalMs)
      return fail("the script would run longer than " + std::to_string(kMaxScriptMs) + " ms (24 hours) in all");
    totalMs += command.durationMs;
    commands.push_back(std::move(command));
  }
  return commands;
}

std::optional<std::vector<ScriptCommand>> LoadInputScript(const std::string& path, std::string& error) {
  // Never more than the cap is read, whatever the path names (a script may come through a pipe).
  engine::FileReadResult read = engine::ReadFileCapped(path, {kMaxScriptBytes, false});
  if (!read.Ok()) {
    using Status = engine::FileReadStatus;
    if (read.status == Status::TooLarge) error = path + ": the script is larger than 4 MiB";
    else if (read.status == Status::Missing || read.status == Status::CannotOpen)
      error = path + ": cannot open the script (" + read.reason + ")";
    else error = path + ": cannot read the script: " + read.reason;
    return std::nullopt;
  }
  // The path serves as the script's name, so errors read as path, line number and reason.
  return ParseInputScript(read.text, path, error);
}

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptCommand> commands, std::string name)
    : commands_(std::move(commands)), name_(std::move(name)) {}

// Finds the pointer's place elapsedMs into a drag, which must have at least one point. For (0,0),
// (100,0), (100,300) over 400 ms the path is 400 long; at 200 ms, 200 of it is covered: the first
// segment uses up 100, and the other 100 of the second's 300 gives (100,100).
engine::Vec2 InputScriptPlayer::DragPoint(const ScriptCommand& drag, long long elapsedMs) {
  const std::vector<engine::Vec2>& p = drag.points;
  if (drag.durationMs <= 0 || elapsedMs >= drag.durationMs) return p.back();
  // Constant speed along the whole path.
  float total = 0.0f;
  for (std::size_t i = 1; i < p.size(); ++i) total += engine::Distance(p[i - 1], p[i]);
  if (total <= 0.0f) return p.back();
  float remaining = total * static_cast<float>(elapsedMs) / static_cast<float>(drag.durationMs);
  for (std::size_t i = 1; i < p.size(); ++i) {
    const float segment = engine::Distance(p[i - 1], p[i]);
    // A point given twice makes a segment of length 0; the second test keeps it from being divided
    // by.
    if (remaining <= segment && segment > 0.0f) return p[i - 1] + (p[i] - p[i - 1]) * (remaining / segment);
    remaining -= segment;
  }
  // Catches a small remainder that float rounding can leave after the last segment.
  return p.back();
}

void InputScriptPlayer::Start(const ScriptCommand& command, long long nowMs, engine::PointerInput& input,
                              engine::RenderSystem& render) {
  switch (command.kind) {
    case Kind::Wait:
      // Counted from the due time, not from nowMs: if a 100 ms wait is seen to be over only at 110
      // ms, a second one still ends at 200.
      dueMs_ += command.durationMs;
      break;
    case Kind::Down:
      input.PushDown(command.points[0]);
      break;
    case Kind::Move:
      input.PushMove(command.points[0]);
      break;
    case Kind::Up:
      input.PushUp(command.points[0]);
      break;
    case Kind::Drag:
      input.PushDown(command.points[0]);
      dragging_ = true;
      dragStartMs_ = dueMs_;
      dragIndex_ = next_ - 1;  // Advance has moved past it
      // The drag counts from when it was due, so a frame that comes late moves the pointer to
      // where it should be by now, right after the press.
      if (nowMs > dragStartMs_) input.PushMove(DragPoint(command, nowMs - dragStartMs_));
      break;
    case Kind::Click: {
      std::string error;
      if (!input.ClickNamed(command.text, error)) {
        // A failed click does not stop the script; the count makes GameApp::Run return 1 at the
        // end.
        ++failures_;
        engine::Log::Error(name_ + ":" + std::to_string(command.line) + ": click " + command.text + ": " + error);
      }
      break;
    }
    case Kind::Screenshot:
      // The callback holds `this`, so the player must stay alive and in place until the render
      // system has reported on the picture.
      render.RequestScreenshot(command.text, [this, where = name_ + ":" + std::to_string(command.line)](bool written) {
        if (written) return;
        ++failures_;
        engine::Log::Error(where + ": screenshot: the picture could not be written");
      });
      break;
    case Kind::Quit:
      quit_ = true;
      break;
  }
}

// Each pass of the loop either carries on the running drag or starts the next due command.
// Commands with no wait between them go out in the same call, so a down, move and up in a row all
// reach the input before one frame.
void InputScriptPlayer::Advance(long long nowMs, engine::PointerInput& input, engine::RenderSystem& render) {
  for (;;) {
    if (dragging_) {
      const ScriptCommand& drag = commands_[dragIndex_];
      const long long endMs = dragStartMs_ + drag.durationMs;
      if (nowMs < endMs) {
        input.PushMove(DragPoint(drag, nowMs - dragStartMs_));
        return;
      }
      // Even a drag of 0 ms takes three calls: the press, the last point, the release.
      if (!releasing_) {
        // The last point gets a frame of its own before the release, so per-frame sampling sees it.
        input.PushMove(drag.points.back());
        releasing_ = true;
        return;
      }
      input.PushUp(drag.points.back());
      dragging_ = false;
      releasing_ = false;
      // The scripted end and not nowMs, so the extra call before the release does not delay the
      // commands that follow.
      dueMs_ = endMs;
      continue;
    }
    if (quit_ || next_ >= commands_.size() || nowMs < dueMs_) return;
    const ScriptCommand& command = commands_[next_];
    // Must come before Start, which works out dragIndex_ as next_ - 1.
    ++next_;
    Start(command, nowMs, input, render);
    // A drag that has just begun ends the call, so its press gets a frame before the drag goes on.
    if (dragging_) return;
  }
}

}  // namespace app
