#pragma once
// The Java virtual machine of the process, where a Java host loaded the game's library (the
// phone's activity, the JVM tests): kept when the library is loaded, for the platform modules
// that call Java themselves. Null where no VM loaded the game.

#include <jni.h>

namespace engine {

void setProcessJavaVm(JavaVM* vm);
JavaVM* processJavaVm();

}  // namespace engine
