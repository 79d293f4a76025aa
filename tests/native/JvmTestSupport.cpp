/*
 * Starts one Java VM for the test program and gives the tests typed helpers for calling static
 * methods of the host class. Each helper takes the calling thread's environment from testEnv,
 * which starts the VM through testVm on first use, and then looks up the class, calls the method
 * and checks for an exception. A Java exception becomes a test failure plus an empty or false
 * result, so tests carry on. Text crosses as UTF-16 and is turned into UTF-8 by textOf.
 * javaCallLine needs no VM: it builds the expected form of a line that drainJavaCalls returns.
 */
#include "tests/native/JvmTestSupport.h"

#include <gtest/gtest.h>

#include "launch/GameNatives.h"
#include "native/JniHost.h"
#include "native/UnicodeText.h"
#include "tests/support/TestJvm.h"

namespace nativetest {
namespace {

// Every call into Java is checked, as -Xcheck:jni demands and as a leftover exception would
// otherwise break the next test.
bool javaThrew(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  // Describing has to come before clearing, because afterwards there is no pending exception left
  // to print.
  env->ExceptionDescribe();
  env->ExceptionClear();
  ADD_FAILURE() << "the Java host threw";
  return true;
}

jclass findHostClass(JNIEnv* env) {
  jclass hostClass = env->FindClass(PATHFORK_HOST_CLASS);
  if (javaThrew(env)) return nullptr;
  EXPECT_NE(hostClass, nullptr) << "no " << PATHFORK_HOST_CLASS << " in " << NATIVE_TEST_HOST_JAR;
  return hostClass;
}

std::string textOf(JNIEnv* env, jstring string) {
  if (string == nullptr) return "<null>";
  // GetStringLength counts UTF-16 units, not characters. GetStringRegion copies them into our
  // buffer, so there is no pinned string to release, and JNI's modified UTF-8 is avoided.
  std::u16string units(static_cast<std::size_t>(env->GetStringLength(string)), u'\0');
  env->GetStringRegion(string, 0, static_cast<jsize>(units.size()),
                       reinterpret_cast<jchar*>(units.data()));
  return utf16ToUtf8(units);
}

std::string callForText(const char* method) {
  JNIEnv* env = testEnv();
  jclass hostClass = findHostClass(env);
  if (hostClass == nullptr) return "";
  jmethodID id = env->GetStaticMethodID(hostClass, method, "()Ljava/lang/String;");
  auto answer = static_cast<jstring>(env->CallStaticObjectMethod(hostClass, id));
  // The exception check comes first, as most JNI calls are forbidden while an exception is
  // pending.
  std::string text = javaThrew(env) ? std::string() : textOf(env, answer);
  // The caller is native code, not a method called from Java, so no return to Java frees its local
  // references; they are deleted by hand.
  env->DeleteLocalRef(answer);
  env->DeleteLocalRef(hostClass);
  return text;
}

bool callForBool(const char* method) {
  JNIEnv* env = testEnv();
  jclass hostClass = findHostClass(env);
  if (hostClass == nullptr) return false;
  jmethodID id = env->GetStaticMethodID(hostClass, method, "()Z");
  const jboolean answer = env->CallStaticBooleanMethod(hostClass, id);
  const bool threw = javaThrew(env);
  env->DeleteLocalRef(hostClass);
  return !threw && answer != JNI_FALSE;
}

}  // namespace

JavaVM* testVm() {
  // The static's initialiser runs once even with several threads. A failed start is remembered as
  // null too, so later calls neither retry nor report it again.
  static JavaVM* vm = [] {
    JNIEnv* env = nullptr;
    JavaVM* created = testsupport::startTestJvm(NATIVE_TEST_HOST_JAR, &env);
    if (created == nullptr) {
      ADD_FAILURE() << "cannot start the JVM";
      return static_cast<JavaVM*>(nullptr);
    }
    EXPECT_TRUE(registerGameNatives(env, PATHFORK_HOST_CLASS));
    return created;
  }();
  return vm;
}

JNIEnv* testEnv() {
  JNIEnv* env = nullptr;
  if (testVm() == nullptr) return nullptr;
  // GetEnv sets env to null for a thread that is not attached, so such a caller gets null.
  testVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  return env;
}

std::vector<std::string> drainJavaCalls() {
  std::vector<std::string> lines;
  JNIEnv* env = testEnv();
  jclass hostClass = findHostClass(env);
  if (hostClass == nullptr) return lines;
  jmethodID drain = env->GetStaticMethodID(hostClass, "drainCalls", "()[Ljava/lang/String;");
  auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(hostClass, drain));
  // After an exception the count is 0, so the array is not touched and the result stays empty.
  const jsize count = javaThrew(env) ? 0 : env->GetArrayLength(calls);
  for (jsize i = 0; i < count; ++i) {
    auto line = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
    lines.push_back(textOf(env, line));
    env->DeleteLocalRef(line);
  }
  env->DeleteLocalRef(calls);
  env->DeleteLocalRef(hostClass);
  return lines;
}

std::string javaCodePointsOfLastText() {
  return callForText("codePointsOfLastText");
}

bool javaAsksForNotification() {
  return callForBool("askNotification");
}

void javaForgetsWhatWasHandedOver() {
  JNIEnv* env = testEnv();
  jclass hostClass = findHostClass(env);
  if (hostClass == nullptr) return;
  jmethodID forget = env->GetStaticMethodID(hostClass, "forgetHandedOver", "()V");
  env->CallStaticVoidMethod(hostClass, forget);
  javaThrew(env);
  env->DeleteLocalRef(hostClass);
}

bool javaSeesEverythingHandedOverReleased() {
  return callForBool("everythingHandedOverWasReleased");
}

std::string javaCallLine(const std::string& method, const std::string& signature,
                         const HostArgs& args) {
  // Fields are joined by the byte 0x1F. Method "f", signature "(I)V" and argument 3 give "f",
  // "(I)V", "i:3"; the prefix keeps the number 3 apart from the text "3", which becomes "s:3".
  std::string line = method + "\x1f" + signature;
  for (const HostArg& arg : args) {
    line += "\x1f";
    if (const auto* number = std::get_if<int>(&arg)) {
      line += "i:" + std::to_string(*number);
    } else {
      line += "s:" + std::get<std::string>(arg);
    }
  }
  return line;
}

}  // namespace nativetest
