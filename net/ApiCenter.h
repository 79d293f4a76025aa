#pragma once
// The client of the maker's web API: the version check that decides whether the promotion
// buttons show and whether to ask the player to update.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/http/HttpResponse.h"

namespace engine {
class HttpClient;
}

class ApiCenter : public engine::Ref {
 public:
  enum class RequestType { Get };
  using Handler = std::function<void(const engine::HttpResponse&)>;

  // Made on first use and never released.
  static ApiCenter* getInstance();
  bool init() { return true; }
  ~ApiCenter() override;

  // apiBaseUrl + "api/v1/" + name + "?platform=android&v=1&tag=pathfork&cache=<0..999>"
  std::string getApiUrl(const std::string& name);
  void loadVersion();
  void didLoadVersion(const engine::HttpResponse& response);
  void apiRequestWithCallback(RequestType type, const std::string& url, Handler handler);
  void registUUID(const engine::HttpResponse& response);

  // Drops every request in flight; their handlers never run (quit).
  void cancelAll();

 private:
  engine::HttpClient& client();
  std::unique_ptr<engine::HttpClient> client_;
};
