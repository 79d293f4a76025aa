#pragma once
// A Java VM for a test program, with -Xcheck:jni so that every misuse of the JNI is reported
// (the tests fail on the report). A process can create only one VM and never destroys it.

#include <jni.h>

#include <string>

namespace testsupport {

// Null when the VM cannot start; the calling thread is attached on return.
JavaVM* startTestJvm(const std::string& classPath, JNIEnv** env);

}  // namespace testsupport
