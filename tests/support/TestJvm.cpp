/*
 * Starts a Java VM in this process with the given class path and JNI checking, and hands back the
 * VM and, through env, the calling thread's JNIEnv.
 */
#include "tests/support/TestJvm.h"

namespace testsupport {

JavaVM* startTestJvm(const std::string& classPath, JNIEnv** env) {
  // Both option strings must outlive JNI_CreateJavaVM, because the options merely point into them.
  std::string classPathOption = "-Djava.class.path=" + classPath;
  std::string checkJni = "-Xcheck:jni";
  JavaVMOption options[] = {{classPathOption.data(), nullptr}, {checkJni.data(), nullptr}};
  JavaVMInitArgs arguments{};
  arguments.version = JNI_VERSION_1_8;
  arguments.nOptions = 2;
  arguments.options = options;
  arguments.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(env), &arguments) != JNI_OK) return nullptr;
  return vm;
}

}  // namespace testsupport
