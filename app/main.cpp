#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/HeadlessDemo.h"

int main(int argc, char** argv) {
  int frames = 400;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--help") == 0) {
      std::puts("usage: inkguard [--frames N]");
      return 0;
    } else {
      std::fprintf(stderr, "inkguard: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  return RunHeadlessDemo(frames);
}
