#pragma once
// Timed input for unattended runs. One command per line; blank lines are skipped, and a '#' at the
// start of a line or after a space or tab begins a comment that runs to the line's end (so a file
// name may still hold one: shot#2.png). Coordinates are reference pixels inside the 540x960
// reference area (0 to 540, 0 to 960, origin top left); a point outside it is refused:
//
//   wait MS                     let MS milliseconds of frame time pass
//   down X Y                    press the pointer at (X, Y)
//   move X Y                    move it
//   up X Y                      release it at (X, Y)
//   drag X1 Y1 X2 Y2 ... MS     press at the first point, move along the points at an even speed
//                               over MS milliseconds (one move per frame), reach the last point,
//                               and release there a frame later
//   click NAME                  click the UI button whose object is named NAME (the rest of the line)
//   screenshot FILE             write this frame as PNG (the rest of the line)
//   quit                        stop after this frame
//
// Commands run one after another: down, move, up, click and screenshot take no time; wait and drag
// take theirs.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class PointerInput;
class RenderSystem;
}  // namespace engine

namespace app {

// A script runs 24 hours at most in all; every number of milliseconds is checked against that
// before it is added.
inline constexpr long long kMaxScriptMs = 24LL * 60 * 60 * 1000;
// Larger script files are refused; no more than this is read from any path.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;
inline constexpr float kScriptAreaWidth = 540.0f;
inline constexpr float kScriptAreaHeight = 960.0f;

struct ScriptCommand {
  enum class Kind { Wait, Down, Move, Up, Drag, Click, Screenshot, Quit };
  Kind kind = Kind::Wait;
  int line = 0;
  long long durationMs = 0;          // wait, drag
  std::vector<engine::Vec2> points;  // down, move, up: one; drag: two or more
  std::string text;                  // click: the object name; screenshot: the file
};

// Parses a script. Nullopt with "NAME:LINE: reason" in `error` at the first bad line.
std::optional<std::vector<ScriptCommand>> ParseInputScript(std::string_view text, std::string_view name,
                                                           std::string& error);
// Reads and parses a script file; nullopt with the reason when it cannot be read or parsed.
std::optional<std::vector<ScriptCommand>> LoadInputScript(const std::string& path, std::string& error);

// Plays a parsed script against the frame clock.
class InputScriptPlayer {
 public:
  InputScriptPlayer(std::vector<ScriptCommand> commands, std::string name);

  // Runs every command due by `nowMs` (milliseconds of frame time since the run began), pushing
  // pointer input and screenshot requests for the coming frame. Call it before each frame.
  void Advance(long long nowMs, engine::PointerInput& input, engine::RenderSystem& render);

  bool Finished() const { return next_ >= commands_.size() && !dragging_; }
  bool QuitRequested() const { return quit_; }
  // Commands that failed (a click on a button that is not there, a picture that could not be
  // written); each is logged with its line.
  int Failures() const { return failures_; }

 private:
  void Start(const ScriptCommand& command, long long nowMs, engine::PointerInput& input, engine::RenderSystem& render);
  // Where a drag's pointer is after `elapsedMs` of its time.
  static engine::Vec2 DragPoint(const ScriptCommand& drag, long long elapsedMs);

  std::vector<ScriptCommand> commands_;
  std::string name_;
  std::size_t next_ = 0;
  long long dueMs_ = 0;  // when the next command runs
  bool dragging_ = false;
  bool releasing_ = false;
  long long dragStartMs_ = 0;
  std::size_t dragIndex_ = 0;
  bool quit_ = false;
  int failures_ = 0;
};

}  // namespace app
