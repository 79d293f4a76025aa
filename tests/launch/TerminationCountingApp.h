#pragma once
// The game as the launch runs it, counting how often it hears that it terminates (the launch
// and the window loop between them must tell it exactly once).

#include "app/GameApp.h"

class TerminationCountingApp : public GameApp {
 public:
  void applicationWillTerminate() override {
    ++terminations;
    GameApp::applicationWillTerminate();
  }

  int terminations = 0;
};
