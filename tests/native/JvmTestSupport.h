#pragma once
// One JVM for the whole test program (a process can only ever create one), running the Java
// host class of tests/native/java, and the few calls the tests make into that class.

#include <jni.h>

#include <string>
#include <vector>

#include "native/Host.h"

namespace nativetest {

// Started on first use with the test host's jar on the class path and -Xcheck:jni, the game's
// natives registered; never destroyed. Null (and a failed test) when it cannot start.
JavaVM* testVm();
// The environment of the calling thread, which must be attached already.
JNIEnv* testEnv();

// The calls the Java host recorded since the last drain, one line each (see javaCallLine).
std::vector<std::string> drainJavaCalls();
// The first text argument of the last call as Java saw it: hex code points.
std::string javaCodePointsOfLastText();
// Java calling the game's getNotification.
bool javaAsksForNotification();
// Whether every string passed between the game and the Java host since the last forget is
// free for the garbage collector (no local reference left behind on the game's side).
void javaForgetsWhatWasHandedOver();
bool javaSeesEverythingHandedOverReleased();

// The line the Java host records for a call.
std::string javaCallLine(const std::string& method, const std::string& signature,
                         const HostArgs& args);

}  // namespace nativetest
