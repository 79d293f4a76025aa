// The phone's transport: the GETs go over the phone's own HTTP stack (its TLS, certificates
// and proxy settings) through the Java class org.pathfork.HttpBridge, whose worker thread runs
// them in order and answers through a native method registered here. The bridge is reached
// through the Java VM that loaded the game; where there is none, or no bridge in it, every
// transfer ends failed, saying why.
//
// An answer names its transport by the handle this transport gave the bridge. The bridge gives
// answers under a lock that its cancel takes too, and the destructor cancels, so the handle is
// valid whenever an answer arrives.

#include <jni.h>

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"
#include "engine/platform/http/HttpTransport.h"
#include "engine/platform/jni/ProcessJavaVm.h"

namespace engine {
namespace {

constexpr const char* kTag = "http";
constexpr const char* kBridgeClass = "org/pathfork/HttpBridge";
constexpr const char* kNotAttached = "the calling thread is not attached to the Java VM";

// How the bridge says a transfer ended (its constants of the same names).
enum BridgeOutcome : jint {
  kAnswered = 0,
  kFailed = 1,
  kSchemeRefused = 2,
  kBodyTooLarge = 3,
  kTimedOut = 4,
};

jint clampedToJint(long value) {
  if (value < 0) return 0;
  return value > INT_MAX ? INT_MAX : static_cast<jint>(value);
}

jint clampedToJint(size_t value) {
  return value > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<jint>(value);
}

// The bytes of a Java byte array; empty for null.
std::string bytesOf(JNIEnv* env, jbyteArray array) {
  if (array == nullptr) return std::string();
  std::string bytes(static_cast<size_t>(env->GetArrayLength(array)), '\0');
  if (!bytes.empty()) {
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<jbyte*>(bytes.data()));
  }
  return bytes;
}

// Clears a Java exception left by the last call, so that the next JNI call is legal.
bool javaThrew(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

class JavaTransport final : public HttpTransport {
 public:
  explicit JavaTransport(Finished finished) : finished_(std::move(finished)) {}

  ~JavaTransport() override {
    cancelAll();
    if (bridge_ == nullptr) return;
    if (JNIEnv* env = currentEnv()) env->DeleteGlobalRef(bridge_);
  }

  void start(HttpTransfer transfer) override {
    JNIEnv* env = bridgeEnv();
    if (env == nullptr) {
      finished_(transfer.id, failedResponse(unavailable_.empty() ? kNotAttached : unavailable_));
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      inFlight_[transfer.id] = transfer.limits;
    }
    // The URL goes over as UTF-8 bytes: a Java string from native text would be modified
    // UTF-8, which is not the same for every character.
    jbyteArray url = env->NewByteArray(static_cast<jsize>(transfer.url.size()));
    if (url != nullptr) {
      env->SetByteArrayRegion(url, 0, static_cast<jsize>(transfer.url.size()),
                              reinterpret_cast<const jbyte*>(transfer.url.data()));
      const HttpTransferLimits& limits = transfer.limits;
      env->CallStaticVoidMethod(
          bridge_, get_, handle(), static_cast<jlong>(transfer.id), url,
          clampedToJint(limits.connectTimeoutMs), clampedToJint(limits.totalTimeoutMs),
          clampedToJint(limits.maxBodyBytes), clampedToJint(limits.maxRedirects));
    }
    const bool threw = javaThrew(env);
    if (url != nullptr) env->DeleteLocalRef(url);
    if (url == nullptr || threw) {
      forget(transfer.id);
      finished_(transfer.id, failedResponse("the Java HTTP bridge did not take the request"));
    }
  }

  void cancelAll() override {
    if (bridge_ != nullptr) {
      if (JNIEnv* env = currentEnv()) {
        // Returns once the bridge can no longer answer for this transport.
        env->CallStaticVoidMethod(bridge_, cancelAll_, handle());
        if (javaThrew(env)) ENGINE_LOGE(kTag, "the Java HTTP bridge failed to cancel");
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    inFlight_.clear();
  }

  // On the bridge's worker thread.
  void onFinished(JNIEnv* env, jlong id, jint outcome, jint status, jbyteArray body,
                  jbyteArray error) {
    // Held while the answer is handed on, so that once cancelAll() has cleared the ledger
    // nothing of an earlier transfer is still on its way, even should the bridge misbehave.
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = inFlight_.find(static_cast<uint64_t>(id));
    // Not one of ours any more: cancelled.
    if (found == inFlight_.end()) return;
    const HttpTransferLimits limits = found->second;
    inFlight_.erase(found);
    finished_(static_cast<uint64_t>(id), responseOf(env, limits, outcome, status, body, error));
  }

  static void JNICALL nativeFinished(JNIEnv* env, jclass, jlong owner, jlong id, jint outcome,
                                     jint status, jbyteArray body, jbyteArray error) {
    auto* self = reinterpret_cast<JavaTransport*>(static_cast<intptr_t>(owner));
    if (self == nullptr) return;
    // Nothing may unwind into the Java frames below.
    try {
      self->onFinished(env, id, outcome, status, body, error);
    } catch (...) {
      ENGINE_LOGE(kTag, "an HTTP answer could not be handed on");
    }
  }

 private:
  static HttpResponse responseOf(JNIEnv* env, const HttpTransferLimits& limits, jint outcome,
                                 jint status, jbyteArray body, jbyteArray error) {
    HttpResponse response;
    switch (outcome) {
      case kAnswered:
        return answerWithStatus(status, bytesOf(env, body));
      case kSchemeRefused:
        response = schemeRefusedResponse();
        break;
      case kBodyTooLarge:
        response = failedResponse(oversizedBodyError(limits.maxBodyBytes));
        break;
      case kTimedOut:
        response = failedResponse(stringFormat("timed out after %ld ms", limits.totalTimeoutMs));
        break;
      default: {
        std::string text = bytesOf(env, error);
        response = failedResponse(text.empty() ? "the request failed" : std::move(text));
        break;
      }
    }
    response.status = status;
    return response;
  }

  jlong handle() const { return static_cast<jlong>(reinterpret_cast<intptr_t>(this)); }

  static JNIEnv* currentEnv() {
    JavaVM* vm = processJavaVm();
    if (vm == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return env;
  }

  // The calling (main) thread's environment once the bridge is ready, else null with the
  // reason in unavailable_. Looked up on the first transfer: the main thread came from Java,
  // so its class loader is the game's; a thread attached by the game itself would see only
  // the system's classes.
  JNIEnv* bridgeEnv() {
    if (!looked_) {
      looked_ = true;
      unavailable_ = connectBridge();
      if (!unavailable_.empty()) ENGINE_LOGE(kTag, "%s", unavailable_.c_str());
    }
    return unavailable_.empty() ? currentEnv() : nullptr;
  }

  // Empty when the bridge is ready, else why not.
  std::string connectBridge() {
    if (processJavaVm() == nullptr) return "no Java VM to make HTTP requests through";
    JNIEnv* env = currentEnv();
    if (env == nullptr) return kNotAttached;
    jclass found = env->FindClass(kBridgeClass);
    if (javaThrew(env) || found == nullptr) {
      return stringFormat("no Java class %s to make HTTP requests through", kBridgeClass);
    }
    get_ = env->GetStaticMethodID(found, "get", "(JJ[BIIII)V");
    if (!javaThrew(env) && get_ != nullptr) {
      cancelAll_ = env->GetStaticMethodID(found, "cancelAll", "(J)V");
    }
    const JNINativeMethod natives[] = {
        {const_cast<char*>("finished"), const_cast<char*>("(JJII[B[B)V"),
         reinterpret_cast<void*>(&JavaTransport::nativeFinished)},
    };
    bool ready = !javaThrew(env) && get_ != nullptr && cancelAll_ != nullptr;
    if (ready) ready = env->RegisterNatives(found, natives, 1) == JNI_OK && !javaThrew(env);
    if (ready) {
      bridge_ = static_cast<jclass>(env->NewGlobalRef(found));
      ready = bridge_ != nullptr;
    }
    env->DeleteLocalRef(found);
    if (!ready) return stringFormat("the Java class %s does not fit this game", kBridgeClass);
    return std::string();
  }

  void forget(uint64_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    inFlight_.erase(id);
  }

  const Finished finished_;

  // Main thread.
  bool looked_ = false;
  std::string unavailable_;
  jclass bridge_ = nullptr;  // global reference
  jmethodID get_ = nullptr;
  jmethodID cancelAll_ = nullptr;

  // The transfers handed to the bridge and not answered yet, with their limits (the answers'
  // wording needs them); an answer for any other id is not given. Locked before the queue
  // that Finished posts to, never while calling into Java.
  std::mutex mutex_;
  std::map<uint64_t, HttpTransferLimits> inFlight_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Finished finished) {
  return std::make_unique<JavaTransport>(std::move(finished));
}

}  // namespace engine
