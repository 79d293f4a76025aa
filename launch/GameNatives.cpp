/*
 * Gives the bridge the function that answers for the push setting, true while no GameApp exists.
 */
#include "launch/GameNatives.h"

#include "app/GameApp.h"
#include "native/JniHost.h"

bool registerGameNatives(JNIEnv* env, const char* classPath) {
  return registerHostNatives(env, classPath, &notificationsWanted);
}

bool notificationsWanted() {
  GameApp* app = GameApp::getInstance();
  return app == nullptr || app->pushForHost();
}
