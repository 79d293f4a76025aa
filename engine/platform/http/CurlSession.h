#pragma once
// Blocking GETs through libcurl, one at a time, for the HTTP client's worker thread.
// libcurl's multi interface is used rather than curl_easy_perform because its poll can be
// woken from another thread: a cancel interrupts a stalled transfer at once instead of at
// curl's next progress tick. The multi handle also keeps connections alive between requests.

#include <atomic>
#include <optional>
#include <string>

#include "engine/platform/http/HttpResponse.h"
#include "engine/platform/http/HttpTransport.h"

namespace engine {

class CurlSession {
 public:
  // Initialises libcurl if nobody has yet; a session without libcurl answers every request
  // as failed.
  CurlSession();
  ~CurlSession();
  CurlSession(const CurlSession&) = delete;
  CurlSession& operator=(const CurlSession&) = delete;

  // Not thread-safe: one caller (the worker) at a time. Returns nothing when abandoned
  // because `stop` was raised; nobody wants that answer.
  std::optional<HttpResponse> get(const std::string& url, const HttpTransferLimits& limits,
                                  const std::atomic<bool>& stop);

  // Any thread: makes a get() in progress look at its stop flag now.
  void wake();

 private:
  void* multi_ = nullptr;  // CURLM*, kept out of this header so callers need no curl.h
};

}  // namespace engine
