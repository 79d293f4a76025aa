#pragma once
// The client of the maker's web API: the version check that decides whether the promotion
// buttons show and whether to ask the player to update.
//
// Main thread only. Answers arrive on the main thread when the director drains its task
// queue; every request holds a reference to the instance until its handler has run (or the
// request was cancelled).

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
  // The web API's address that means there is none: nothing is ever asked, and the game goes
  // on as when the version check finds nothing new.
  static constexpr const char* kNoWebApi = "none";
  using Handler = std::function<void(const engine::HttpResponse&)>;

  // Made on first use and never released. Making it seeds the shared Random48 from the clock, so
  // the "cache" values differ from one launch to the next.
  static ApiCenter* getInstance();
  bool init() { return true; }
  ~ApiCenter() override;

  // apiBaseUrl + "api/v1/" + name + "?platform=<platform()>&v=1&tag=pathfork&cache=<0..999>",
  // the cache value drawn anew (Random48::shared().next() % 1000) for every URL.
  std::string getApiUrl(const std::string& name);

  // What the game runs on, as the web API knows it: "android" when the host is the phone
  // (settings.host "phone", which the desktop uses to play the phone, and the phone build),
  // else the system the game was built for: "linux", "windows", or "web" in the browser.
  static const char* platform();

  // False when the address is kNoWebApi.
  static bool hasWebApi();

  // Clears GameApp::versionUpPending and asks "getVersion"; didLoadVersion gets the answer.
  // Without a web API only the clearing is done.
  void loadVersion();
  // n >= 2: update pending and promotions on; n == 1: promotions on; n <= 0: promotions off.
  // A failed request, a body that is not JSON or whose top level is not an object changes
  // nothing.
  void didLoadVersion(const engine::HttpResponse& response);

  // A request of that type for that URL; the handler (if any) gets the answer. Without a web
  // API nothing is asked and the handler never runs, as for a cancelled request.
  void apiRequestWithCallback(RequestType type, const std::string& url, Handler handler);
  // Stores a string "uuid" of a JSON object answer under "USER_UUID" and flushes the store.
  void registUUID(const engine::HttpResponse& response);

  // Drops every request in flight; their handlers never run (quit).
  void cancelAll();
  // Requests not answered yet (see HttpClient::unanswered).
  size_t unansweredRequests() const;

 private:
  engine::HttpClient& client();
  std::unique_ptr<engine::HttpClient> client_;
};
