// libpathfork.so: what the Java virtual machine runs when the host loads the game's library,
// and the entry through which a Java program runs the game's command line.

#include <jni.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/jni/ProcessJavaVm.h"
#include "launch/GameNatives.h"
#include "launch/PhoneLaunch.h"
#include "launch/StartHook.h"
#include "native/CommonNative.h"
#include "native/JniHost.h"

namespace {

constexpr const char* kTag = "main";
constexpr jint kJniVersion = JNI_VERSION_1_6;

// The load's steps in the order the game depends on them: the VM first (the host and the
// platform modules call through it), the host before anything could call it, getNotification
// before the host could ask, the game last. A step that fails is logged and the rest go on,
// so the library stays loaded and the host hears the defaults.
void prepareTheGame(JavaVM* vm) {
  engine::setProcessJavaVm(vm);
  CommonNative::setHost(std::make_unique<JniHost>(vm, PATHFORK_HOST_CLASS));
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK || env == nullptr) {
    ENGINE_LOGE(kTag,
                "the loading thread has no JNI environment: getNotification is not "
                "registered, the host hears its own default");
  } else if (!registerGameNatives(env, PATHFORK_HOST_CLASS)) {
    ENGINE_LOGE(kTag, "getNotification is not registered on %s: the host hears its own default",
                PATHFORK_HOST_CLASS);
  }
  pathforkNativeStart();
}

std::vector<std::string> argumentsOf(JNIEnv* env, jobjectArray arguments) {
  std::vector<std::string> args;
  const jsize count = arguments == nullptr ? 0 : env->GetArrayLength(arguments);
  for (jsize i = 0; i < count; ++i) {
    auto argument = static_cast<jstring>(env->GetObjectArrayElement(arguments, i));
    args.push_back(javaStringText(env, argument));
    if (argument != nullptr) env->DeleteLocalRef(argument);
  }
  return args;
}

}  // namespace

// Nothing may unwind into the virtual machine: whatever escapes a step is logged here.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  try {
    prepareTheGame(vm);
  } catch (const std::exception& failure) {
    ENGINE_LOGE(kTag, "the game's library could not make the game ready: %s", failure.what());
  } catch (...) {
    ENGINE_LOGE(kTag, "the game's library could not make the game ready");
  }
  return kJniVersion;
}

extern "C" JNIEXPORT jint JNICALL Java_org_pathfork_GameLibrary_run(JNIEnv* env, jclass,
                                                                    jobjectArray arguments) {
  try {
    return runPhoneCommandLine(argumentsOf(env, arguments));
  } catch (const std::exception& failure) {
    ENGINE_LOGE(kTag, "the game stopped: %s", failure.what());
  } catch (...) {
    ENGINE_LOGE(kTag, "the game stopped");
  }
  return 1;
}
