// levelplay: plays one level headless and prints what happened, for designing levels and their
// solutions.
//
//   levelplay LEVEL [options]
//     --solution FILE      replay this solution (default: the level's own LEVEL.solution.json)
//     --no-input           draw nothing, tap nothing
//     --stroke "x,y x,y …" draw this stroke instead (world units), with --start MS and --interval MS
//     --tap MS:x,y         add a tap (repeatable)
//     --shift DX,DY        move every point of the solution by this much
//     --delay MS           shift every input of the solution later by this much
//     --seconds S          run at most S seconds of game time (default 20)
//     --robust             also replay shifted copies of the solution and count the wins
//
//   levelplay --figures [LEVEL...]
//     measures each level (default: every level of content/levels/levels.json, in play order): the
//     solution, the robust replay, the latest finish that still wins, the careless strokes; says
//     which levels are too easy or leave too little time, and prints the table of docs/levels.md.
//     Exits 1 when a level falls short.
//     --screenshot FILE    write the last frame as PNG
//     --emit-script FILE   write the solution as an input script for `inkguard --level`
//     --watch NAME         print where the object of that name is every 250 ms (repeatable)
//     --quiet              only the outcome line
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/StrCat.h"
#include "game/level/CharacterViewDataFile.h"
#include "game/level/LevelFigures.h"
#include "game/level/LevelListFile.h"
#include "game/level/LevelPlayground.h"
#include "game/level/LevelSolution.h"
#include "game/level/SolutionPlayer.h"

namespace {

bool ParsePoint(const std::string& text, engine::Vec2& out) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  char* end = nullptr;
  out.x = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + comma) return false;
  out.y = std::strtof(text.c_str() + comma + 1, &end);
  return *end == '\0';
}

std::vector<std::string> watched;

game::LevelPlayground::Result Play(const std::string& level, const game::LevelSolution* solution, double seconds,
                                   const std::string& screenshot) {
  engine::ResetAllStatics();
  game::LevelPlayground playground(!screenshot.empty());
  game::LevelPlayground::Result result;
  if (!playground.Load(level)) {
    result.ranMs = -1;
    return result;
  }
  std::int64_t nextWatch = 0;
  const auto watch = [&](std::int64_t now) {
    if (watched.empty() || now < nextWatch) return;
    nextWatch = now + 250;
    std::printf("%6lld ms", static_cast<long long>(now));
    for (const std::string& name : watched) {
      const engine::GameObject* o = playground.GetEngine().FindObject(name);
      if (o == nullptr || !o->ActiveInHierarchy()) {
        std::printf("  %s -", name.c_str());
        continue;
      }
      const engine::Vec3 p = o->GetTransform().Position();
      std::printf("  %s (%.2f, %.2f) %.0f deg", name.c_str(), p.x, p.y, o->GetTransform().Rotation());
    }
    std::printf("\n");
  };
  result = playground.Run(solution, static_cast<std::int64_t>(seconds * 1000.0), 1000, watch);
  if (!screenshot.empty() && !playground.SavePng(screenshot)) std::fprintf(stderr, "cannot write %s\n", screenshot.c_str());
  return result;
}

void Print(const game::LevelPlayground::Result& r, bool quiet) {
  std::printf("outcome %s at %lld ms, coins %d, line at %lld ms\n", game::LevelHost::OutcomeName(r.outcome),
              static_cast<long long>(r.outcomeMs), r.coins, static_cast<long long>(r.lineMs));
  if (quiet) return;
  for (const auto& c : r.characters)
    std::printf("  %-12s %-9s %-9s hp %.2f\n", c.name.c_str(), c.positive ? "protected" : "hostile",
                game::CharacterStateName(c.state), c.hp);
}

// Measures the levels and prints what falls short, then the table.
int Figures(std::vector<std::string> levels) {
  if (levels.empty()) {
    engine::TemplateResult<std::shared_ptr<const game::LevelTemplateList>> list =
        game::LevelListFile::Load(game::LevelListFile::kDefaultPath);
    if (!list) {
      std::fprintf(stderr, "%s\n", list.Error().Message().c_str());
      return 1;
    }
    for (const auto& entry : *list.Value()) levels.push_back(game::CharacterViewDataFile::Resolve(entry->path));
  }
  std::vector<game::LevelFigures> all;
  int short_ = 0;
  for (const std::string& level : levels) {
    game::LevelFigures f = game::LevelFigures::Measure(level);
    std::vector<std::string> faults;
    if (!f.error.empty()) faults.push_back(f.error);
    else {
      if (f.solution.outcome != game::LevelHost::Outcome::Completed) faults.push_back("its solution does not win");
      for (const std::string& loss : f.robust.losses) faults.push_back("robust variant " + loss);
      if (!f.PlayerHasTime())
        faults.push_back(engine::StrCat("no time: the level does not wait, and the latest winning finish is ",
                                        f.finish.latestMs, " ms, under ", game::LevelFigures::kMinLatestFinishMs,
                                        " ms"));
      for (const std::string& easy : f.TooEasy()) faults.push_back("too easy: won by " + easy);
      for (const std::string& error : f.checkErrors) faults.push_back("checker: " + error);
    }
    std::printf("%s: %s\n", level.c_str(), faults.empty() ? "fine" : "falls short");
    for (const std::string& fault : faults) std::printf("  %s\n", fault.c_str());
    std::fflush(stdout);
    if (!faults.empty()) ++short_;
    all.push_back(std::move(f));
  }
  std::printf("\n%s", game::LevelFigures::Table(all).c_str());
  return short_ == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help") {
    std::fputs("usage: levelplay LEVEL [--solution FILE] [--no-input] [--stroke \"x,y ...\" --start MS --interval MS]\n"
               "       [--tap MS:x,y] [--shift DX,DY] [--delay MS] [--seconds S] [--robust] [--screenshot FILE]\n"
               "       [--emit-script FILE] [--quiet]\n"
               "       levelplay --figures [LEVEL...]\n",
               stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "--figures") {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    return Figures(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  const std::string level = args[0];
  std::string solutionPath = game::LevelSolution::PathFor(level), screenshot, scriptOut, stroke;
  bool noInput = false, robust = false, quiet = false;
  double seconds = 20.0;
  long long start = 600, interval = 20, delay = 0;
  engine::Vec2 shift{};
  std::vector<game::LevelSolution::Tap> taps;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(2);
      }
      return args[++i];
    };
    if (a == "--solution") solutionPath = value();
    else if (a == "--no-input") noInput = true;
    else if (a == "--stroke") stroke = value();
    else if (a == "--start") start = std::atoll(value().c_str());
    else if (a == "--interval") interval = std::atoll(value().c_str());
    else if (a == "--delay") delay = std::atoll(value().c_str());
    else if (a == "--seconds") seconds = std::atof(value().c_str());
    else if (a == "--robust") robust = true;
    else if (a == "--quiet") quiet = true;
    else if (a == "--watch") watched.push_back(value());
    else if (a == "--screenshot") screenshot = value();
    else if (a == "--emit-script") scriptOut = value();
    else if (a == "--shift") {
      if (!ParsePoint(value(), shift)) return std::fprintf(stderr, "bad --shift\n"), 2;
    } else if (a == "--tap") {
      const std::string v = value();
      const std::size_t colon = v.find(':');
      game::LevelSolution::Tap tap;
      if (colon == std::string::npos || !ParsePoint(v.substr(colon + 1), tap.point))
        return std::fprintf(stderr, "bad --tap\n"), 2;
      tap.atMs = std::atoll(v.substr(0, colon).c_str());
      taps.push_back(tap);
    } else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    }
  }
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  // The characters log every hit at error level: --quiet keeps only the outcome.
  if (quiet) engine::Log::SetSink([](const engine::LogEntry&) {});

  game::LevelSolution solution;
  if (!stroke.empty() || !taps.empty()) {
    std::istringstream in(stroke);
    std::string token;
    while (in >> token) {
      engine::Vec2 p;
      if (!ParsePoint(token, p)) return std::fprintf(stderr, "bad stroke point %s\n", token.c_str()), 2;
      solution.points.push_back(p);
    }
    solution.startMs = start;
    solution.pointIntervalMs = interval;
    solution.taps = taps;
  } else if (!noInput) {
    engine::TemplateResult<game::LevelSolution> read = game::LevelSolution::Read(solutionPath);
    if (!read) {
      std::fprintf(stderr, "%s\n", read.Error().Message().c_str());
      return 1;
    }
    solution = read.Value();
  }
  for (engine::Vec2& p : solution.points) p = p + shift;
  for (auto& tap : solution.taps) tap.point = tap.point + shift, tap.atMs += delay;
  solution.startMs += delay;

  if (!scriptOut.empty()) {
    game::LevelPlayground playground;
    if (!playground.Load(level)) return 1;
    std::ofstream(scriptOut) << game::SolutionPlayer::ToInputScript(solution, *playground.Host().Camera());
  }

  const game::LevelPlayground::Result result = Play(level, noInput ? nullptr : &solution, seconds, screenshot);
  if (result.ranMs < 0) return 1;
  Print(result, quiet);

  if (robust && !noInput) {
    const game::LevelFigures::Robust r = game::LevelFigures::PlayRobust(level, solution);
    if (!quiet)
      for (const std::string& loss : r.losses) std::printf("  variant %s\n", loss.c_str());
    std::printf("robust: %d of %d variants win\n", r.wins, r.runs);
  }
  return 0;
}
