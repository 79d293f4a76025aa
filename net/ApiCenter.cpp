/*
 * Asks the web API for the current version and turns the answer into flags on the running GameApp,
 * and also sends general requests and stores a user identifier. Requests go through one HTTP
 * client, made when first needed, and their callbacks hold a counted reference to this object.
 * Each sending method checks hasWebApi before it touches the client, so without a web API none is
 * created.
 */
#include "net/ApiCenter.h"

#include <ctime>
#include <optional>

#include "app/GameApp.h"
#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/base/StringFormat.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/platform/store/UserDefault.h"
#include "engine/runtime/Director.h"
#include "net/ApiAnswer.h"

namespace {

constexpr const char* kTag = "ApiCenter";
constexpr const char* kApiPath = "api/v1/";
// The build's target system (net/CMakeLists.txt).
constexpr const char* kBuildPlatform = PATHFORK_PLATFORM;
// The phone is an Android device, also when the desktop plays its host.
constexpr const char* kPhonePlatform = "android";
constexpr const char* kPhoneHost = "phone";
constexpr int kApiVersion = 1;
constexpr const char* kGameTag = "pathfork";
constexpr const char* kUuidKey = "USER_UUID";

// Before there is a GameApp, or after it is gone, the defaults of a fresh Settings apply.
std::string apiBaseUrl() {
  if (const GameApp* app = GameApp::getInstance()) return app->settings.apiBaseUrl;
  return Settings().apiBaseUrl;
}

std::string host() {
  if (const GameApp* app = GameApp::getInstance()) return app->settings.host;
  return Settings().host;
}

}  // namespace

// The static's initializer runs once, so the generator is seeded before the first URL can be built
// through the instance and later calls do not restart its sequence.
ApiCenter* ApiCenter::getInstance() {
  static ApiCenter* const instance = [] {
    engine::Random48::shared().setSeed(static_cast<long>(std::time(nullptr)));
    return new ApiCenter();
  }();
  return instance;
}

// Defined here, where HttpClient is a complete type; the header only declares it, and unique_ptr
// could not delete it there.
ApiCenter::~ApiCenter() = default;

const char* ApiCenter::platform() {
  return host() == kPhoneHost ? kPhonePlatform : kBuildPlatform;
}

std::string ApiCenter::getApiUrl(const std::string& name) {
  const int cache = static_cast<int>(engine::Random48::shared().next() % 1000);
  return engine::stringFormat("%s%s%s?platform=%s&v=%d&tag=%s&cache=%d", apiBaseUrl().c_str(),
                              kApiPath, name.c_str(), platform(), kApiVersion, kGameTag, cache);
}

bool ApiCenter::hasWebApi() {
  return apiBaseUrl() != kNoWebApi;
}

void ApiCenter::loadVersion() {
  // Cleared before the check below and before the request, so a failed or ignored answer leaves no
  // update pending from an earlier check.
  if (GameApp* app = GameApp::getInstance()) app->versionUpPending = false;
  if (!hasWebApi()) return;
  const std::string url = getApiUrl("getVersion");
  ENGINE_LOGD(kTag, "%s", url.c_str());
  engine::RefPtr<ApiCenter> self(this);
  client().get(url, "getVersion",
               [self](const engine::HttpResponse& response) { self->didLoadVersion(response); });
}

void ApiCenter::didLoadVersion(const engine::HttpResponse& response) {
  // The HTTP client has already said why a request failed.
  if (!response.succeeded) return;
  const std::optional<int> version = api_answer::versionOf(response.body);
  if (!version) {
    ENGINE_LOGD(kTag, "getVersion answer is not a JSON object; ignored");
    return;
  }
  const int n = *version;
  if (GameApp* app = GameApp::getInstance()) {
    if (n >= 2) {
      app->versionUpPending = true;
      app->promotionsEnabled = true;
    } else if (n == 1) {
      // versionUpPending stays as loadVersion left it: cleared.
      app->promotionsEnabled = true;
    } else {
      app->promotionsEnabled = false;
    }
    // Called after the flags are set, so the app sees the new values. It is not reached for a
    // failed request or an unreadable body.
    app->versionCheckAnswered();
  }
  ENGINE_LOGD(kTag, "VERSION ******** %d", n);
}

void ApiCenter::apiRequestWithCallback(RequestType type, const std::string& url, Handler handler) {
  // A switch without default, so a new request type cannot slip through as a GET.
  switch (type) {
    // The type only passes through this switch; the request itself is sent by the get call below.
    case RequestType::Get:
      break;
  }
  if (!hasWebApi()) return;
  engine::RefPtr<ApiCenter> self(this);
  client().get(url, "api",
               [self, handler = std::move(handler)](const engine::HttpResponse& response) {
                 // The success flag is not looked at here, so a handler must test it before using
                 // the body.
                 if (handler) handler(response);
               });
}

void ApiCenter::registUUID(const engine::HttpResponse& response) {
  if (!response.succeeded) return;
  const std::optional<std::string> uuid = api_answer::uuidOf(response.body);
  if (!uuid) {
    ENGINE_LOGD(kTag, "answer has no string \"uuid\"; nothing stored");
    return;
  }
  engine::UserDefault* store = engine::UserDefault::getInstance();
  store->setStringForKey(kUuidKey, *uuid);
  // Writes the store out at once instead of leaving the new identifier to a later flush.
  store->flush();
}

void ApiCenter::cancelAll() {
  // Tests the pointer instead of calling client(), which would create a client just to cancel
  // nothing.
  if (client_) client_->cancelAll();
}

// The client is bound to the director's task queue when it is made, so the director is needed from
// the first request on.
engine::HttpClient& ApiCenter::client() {
  if (!client_) {
    client_ = std::make_unique<engine::HttpClient>(engine::Director::getInstance()->getTaskQueue());
  }
  return *client_;
}

size_t ApiCenter::unansweredRequests() const {
  return client_ ? client_->unanswered() : 0;
}
