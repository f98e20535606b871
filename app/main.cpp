#include <cstdio>

#include "engine/Engine.h"

int main() {
  engine::Engine e;
  e.RunFrame(0.02);
  std::puts("ok");
  return 0;
}
