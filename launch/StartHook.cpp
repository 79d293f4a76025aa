#include "launch/StartHook.h"

#include "app/GameApp.h"
#include "engine/base/Log.h"

GameApp* pathforkNativeStart() {
  ENGINE_LOGD("main", "pathforkNativeStart");
  // Made once and never destroyed: the host may call into it until the process ends.
  static GameApp* app = new GameApp();
  return app;
}
