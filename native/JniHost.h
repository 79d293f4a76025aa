#pragma once
// The host on the phone: static methods of the host activity class, called through the JNI.
// The tests run it against a real JVM with a Java host class of their own.

#include <jni.h>

#include <string>

#include "native/Host.h"

class JniHost : public Host {
 public:
  // `classPath` is the class as the VM names it ("org/pathfork/HostActivity"). The VM is not
  // owned and must outlive the host.
  JniHost(JavaVM* vm, std::string classPath);

  // Every look-up asks for the thread's environment again, attaches the thread (it is never
  // detached: the game calls from its render thread, which lives as long as the process) and
  // finds the class and the method anew; nothing is cached. Failures are logged at debug
  // level with the tag "CommonNative".
  std::unique_ptr<HostMethod> lookUpHostMethod(const std::string& name,
                                               const std::string& signature) override;
  // The phone has every service.
  HostFeatures features() const override { return HostFeatures::all(); }

  const std::string& classPath() const { return classPath_; }

 private:
  JavaVM* vm_;
  std::string classPath_;
};

// A Java string as UTF-8 (its UTF-16 converted exactly); empty for null.
std::string javaStringText(JNIEnv* env, jstring string);

// Whether the player wants notifications, as the game keeps it; the game installs it with the
// registration below (launch/GameNatives), so the bridge needs nothing of the game.
using NotificationSetting = bool (*)();

// Makes the host class's `static native boolean getNotification()` answer with `setting`: an
// executable's exported Java_... symbol is never found by the VM, so the method is registered
// by hand. False (and a log line) when the class is missing, there is no setting or the
// registration fails; the setting registered before, if any, then stays.
bool registerHostNatives(JNIEnv* env, const char* classPath, NotificationSetting setting);
