#include "native/JniHost.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "native/UnicodeText.h"

static_assert(sizeof(jchar) == sizeof(char16_t), "Java strings are UTF-16 code units");

namespace {

constexpr const char* kTag = "CommonNative";

// Android's jni.h types the attach slot as JNIEnv**, the JDK's as void**.
#ifdef __ANDROID__
using AttachSlot = JNIEnv**;
#else
using AttachSlot = void**;
#endif

// A Java exception left pending poisons every later JNI call on the thread (Android aborts on
// the next one), so whatever the host throws is logged and dropped here.
bool clearException(JNIEnv* env, const char* during) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  ENGINE_LOGD(kTag, "the host threw during %s", during);
  return true;
}

jstring newHostString(JNIEnv* env, const std::string& text) {
  const std::u16string units = utf8ToUtf16(text);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                        static_cast<jsize>(units.size()));
}

class JniMethod : public HostMethod {
 public:
  JniMethod(JNIEnv* env, jclass hostClass, jmethodID method, std::string name,
            HostResultKind result)
      : env_(env), class_(hostClass), method_(method), name_(std::move(name)), result_(result) {}

  ~JniMethod() override { env_->DeleteLocalRef(class_); }

  HostAnswer call(const HostArgs& args) override {
    // Local references made on a natively attached thread are never freed by a return to
    // Java, so every one made here is deleted before the call ends.
    std::vector<jobject> made;
    std::vector<jvalue> values(args.size());
    bool complete = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (const auto* number = std::get_if<int>(&args[i])) {
        values[i].i = static_cast<jint>(*number);
        continue;
      }
      jstring string = newHostString(env_, std::get<std::string>(args[i]));
      if (string == nullptr) {
        clearException(env_, name_.c_str());
        complete = false;
        break;
      }
      made.push_back(string);
      values[i].l = string;
    }
    HostAnswer answer = complete ? invoke(values.data()) : defaultAnswer();
    for (jobject string : made)
      env_->DeleteLocalRef(string);
    return answer;
  }

 private:
  HostAnswer defaultAnswer() const {
    switch (result_) {
      case HostResultKind::Bool:
        return false;
      case HostResultKind::Int:
        return 0;
      case HostResultKind::Text:
        return std::string();
      case HostResultKind::Nothing:
        break;
    }
    return std::monostate();
  }

  HostAnswer invoke(const jvalue* values) {
    const char* during = name_.c_str();
    switch (result_) {
      case HostResultKind::Nothing:
        env_->CallStaticVoidMethodA(class_, method_, values);
        clearException(env_, during);
        return std::monostate();
      case HostResultKind::Bool: {
        const jboolean answer = env_->CallStaticBooleanMethodA(class_, method_, values);
        if (clearException(env_, during)) return false;
        return answer != JNI_FALSE;
      }
      case HostResultKind::Int: {
        const jint answer = env_->CallStaticIntMethodA(class_, method_, values);
        if (clearException(env_, during)) return 0;
        return static_cast<int>(answer);
      }
      case HostResultKind::Text: {
        jobject answer = env_->CallStaticObjectMethodA(class_, method_, values);
        if (clearException(env_, during)) return std::string();
        // The host promises a string; a null one reads as empty text.
        std::string text = javaStringText(env_, static_cast<jstring>(answer));
        if (answer != nullptr) env_->DeleteLocalRef(answer);
        return text;
      }
    }
    return std::monostate();
  }

  JNIEnv* env_;
  jclass class_;
  jmethodID method_;
  std::string name_;
  HostResultKind result_;
};

// What getNotification asks; set by the registration, which the VM's natives table needs
// anyway (a native method is a plain function: nothing else can carry it).
NotificationSetting& registeredNotificationSetting() {
  static NotificationSetting setting = nullptr;
  return setting;
}

jboolean JNICALL nativeGetNotification(JNIEnv*, jclass) {
  ENGINE_LOGD("main", "getNotification");
  const NotificationSetting setting = registeredNotificationSetting();
  return (setting == nullptr || setting()) ? JNI_TRUE : JNI_FALSE;
}

}  // namespace

std::string javaStringText(JNIEnv* env, jstring string) {
  if (string == nullptr) return std::string();
  const jsize length = env->GetStringLength(string);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  env->GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(units.data()));
  return utf16ToUtf8(units);
}

JniHost::JniHost(JavaVM* vm, std::string classPath) : vm_(vm), classPath_(std::move(classPath)) {}

std::unique_ptr<HostMethod> JniHost::lookUpHostMethod(const std::string& name,
                                                      const std::string& signature) {
  if (vm_ == nullptr) {
    ENGINE_LOGD(kTag, "no virtual machine to look up %s in", name.c_str());
    return nullptr;
  }
  JNIEnv* env = nullptr;
  if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
    env = nullptr;
    ENGINE_LOGD(kTag, "Failed to get the environment using GetEnv()");
  }
  JNIEnv* attached = nullptr;
  if (vm_->AttachCurrentThread(reinterpret_cast<AttachSlot>(&attached), nullptr) == JNI_OK &&
      attached != nullptr) {
    env = attached;
  } else {
    ENGINE_LOGD(kTag, "Failed to get the environment using AttachCurrentThread()");
  }
  if (env == nullptr) return nullptr;

  // On a thread that the game attached itself (not one that came from Java) FindClass asks
  // the system class loader, which knows the class path but not an Android app's own
  // classes: on the phone the calls must come from a thread that entered from Java (the
  // render thread does).
  jclass hostClass = env->FindClass(classPath_.c_str());
  if (hostClass == nullptr) {
    env->ExceptionClear();
    ENGINE_LOGD(kTag, "Failed to find class of %s", classPath_.c_str());
    return nullptr;
  }
  jmethodID method = env->GetStaticMethodID(hostClass, name.c_str(), signature.c_str());
  if (method == nullptr) {
    env->ExceptionClear();
    env->DeleteLocalRef(hostClass);
    ENGINE_LOGD(kTag, "Failed to find static method id of %s", name.c_str());
    return nullptr;
  }
  return std::make_unique<JniMethod>(env, hostClass, method, name, resultKindOf(signature));
}

bool registerHostNatives(JNIEnv* env, const char* classPath, NotificationSetting setting) {
  if (env == nullptr || classPath == nullptr) return false;
  if (setting == nullptr) {
    ENGINE_LOGW("main", "cannot register getNotification without a setting to answer with");
    return false;
  }
  jclass hostClass = env->FindClass(classPath);
  if (hostClass == nullptr) {
    env->ExceptionClear();
    ENGINE_LOGW("main", "cannot register getNotification: no class %s", classPath);
    return false;
  }
  JNINativeMethod methods[] = {{const_cast<char*>("getNotification"), const_cast<char*>("()Z"),
                                reinterpret_cast<void*>(&nativeGetNotification)}};
  const jint status = env->RegisterNatives(hostClass, methods, 1);
  if (status != JNI_OK) env->ExceptionClear();
  env->DeleteLocalRef(hostClass);
  if (status != JNI_OK) {
    ENGINE_LOGW("main", "cannot register getNotification on %s", classPath);
    return false;
  }
  registeredNotificationSetting() = setting;
  return true;
}
