#include <cstdio>

// Until the game lands, the executable only says what it will run.
int main() {
  std::printf(
      "pathfork: the engine is built; the game itself is not there yet.\n"
      "When it is, this starts it in a window (or with --headless on a virtual clock).\n");
  return 0;
}
