#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "inkguard: %s\n%s", error.c_str(), app::CommandLineUsage());
    return 2;
  }
  int code = 0;
  {
    app::GameApp game(std::move(*options));
    code = game.Run();
  }
  SDL_Quit();  // also closes SDL's system bus connection, which would otherwise outlive us
  return code;
}
