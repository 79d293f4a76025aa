#pragma once
// GET requests for small answers nobody waits for (which promotions to show). Requests are
// answered in order, one transfer at a time, by the platform's transport (libcurl on a worker
// thread of the client's own on the desktop, the browser's fetch on the web); every answer is
// handed to the main thread through the MainThreadQueue.
//
// Main thread only: the constructor, get(), the setters, cancelAll() and the destructor.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/http/HttpResponse.h"
#include "engine/platform/http/HttpTransport.h"

namespace engine {

class HttpClient {
 public:
  using Handler = std::function<void(const HttpResponse&)>;

  static constexpr std::chrono::milliseconds kDefaultConnectTimeout{5000};
  static constexpr std::chrono::milliseconds kDefaultTotalTimeout{10000};
  static constexpr size_t kMaxBodyBytes = size_t{1} << 20;
  static constexpr long kMaxRedirects = 5;

  // The queue must outlive the client; the director drains it once a frame.
  explicit HttpClient(MainThreadQueue& queue);
  ~HttpClient();  // cancelAll()
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The handler runs on the main thread, exactly once, unless the client is cancelled or
  // destroyed first. URLs other than http and https are answered as failed, in turn.
  void get(const std::string& url, const std::string& tag, Handler handler);

  // For requests made after the call.
  void setConnectTimeout(std::chrono::milliseconds timeout);
  void setTotalTimeout(std::chrono::milliseconds timeout);

  // Aborts the transfer in progress and drops the waiting requests (on the desktop it stops
  // the worker); no handler of an earlier request runs afterwards, not even one already in
  // the queue. The client stays usable: the next get() starts anew.
  void cancelAll();

  // Requests whose handler has not run yet (main thread). A headless run waits for them, so
  // that answers arrive on the virtual clock as if the network took no time.
  size_t unanswered() const;

 private:
  // The requests not answered yet, by transfer id; main thread only. Handlers stay here, so
  // they are run and released on the main thread alone, whatever thread a transfer ends on.
  struct Ledger;

  // Runs on the main thread when the queue is drained: an answer whose request was
  // cancelled, or whose client is gone, finds nothing and is dropped.
  static void deliver(const std::weak_ptr<Ledger>& ledger, uint64_t id, HttpResponse response);

  MainThreadQueue& queue_;
  HttpTransferLimits limits_;
  std::shared_ptr<Ledger> ledger_;
  uint64_t nextId_ = 1;
  // Declared last: it goes first, so no transfer ends while the rest is being taken apart.
  std::unique_ptr<HttpTransport> transport_;
};

}  // namespace engine
