#include "net/ApiCenter.h"

#include "engine/platform/http/HttpClient.h"
#include "engine/runtime/Director.h"

// The version check itself arrives with the web API client; until then nothing is asked.

ApiCenter* ApiCenter::getInstance() {
  static ApiCenter* instance = [] {
    ApiCenter* center = new ApiCenter();
    return center;
  }();
  return instance;
}

ApiCenter::~ApiCenter() = default;

std::string ApiCenter::getApiUrl(const std::string&) {
  return std::string();
}
void ApiCenter::loadVersion() {}
void ApiCenter::didLoadVersion(const engine::HttpResponse&) {}
void ApiCenter::apiRequestWithCallback(RequestType, const std::string&, Handler) {}
void ApiCenter::registUUID(const engine::HttpResponse&) {}
void ApiCenter::cancelAll() {
  if (client_) client_->cancelAll();
}

engine::HttpClient& ApiCenter::client() {
  if (!client_) {
    client_ = std::make_unique<engine::HttpClient>(engine::Director::getInstance()->getTaskQueue());
  }
  return *client_;
}
