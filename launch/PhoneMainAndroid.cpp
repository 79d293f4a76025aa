// SDL's Android glue starts the game here, on the thread it made for it, once the activity has
// loaded the libraries; the arguments are the activity's (its getArguments).

#include <jni.h>

#include <string>
#include <vector>

#include "launch/PhoneLaunch.h"

extern "C" JNIEXPORT int SDL_main(int argc, char* argv[]) {
  return runPhoneCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
