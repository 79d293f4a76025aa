#pragma once
// GET requests for small answers nobody waits for (which promotions to show). Requests run
// in order on one worker thread of the client's own, started by the first request; every
// answer is handed to the main thread through the MainThreadQueue.
//
// Main thread only: the constructor, get(), the setters, cancelAll() and the destructor.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/http/CurlSession.h"
#include "engine/platform/http/HttpResponse.h"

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

  // Aborts the transfer in progress, drops the waiting requests and stops the worker; no
  // handler of an earlier request runs afterwards, not even one already in the queue. The
  // client stays usable: the next get() starts a new worker.
  void cancelAll();

  // Requests whose handler has not run yet (main thread). A headless run waits for them, so
  // that answers arrive on the virtual clock as if the network took no time.
  size_t unanswered() const { return unanswered_; }

 private:
  struct Request {
    std::string url;
    std::string tag;
    Handler handler;
    HttpTransferLimits limits;
  };

  void startWorker();
  void runWorker(std::shared_ptr<std::atomic<bool>> alive);

  MainThreadQueue& queue_;
  HttpTransferLimits limits_;

  // Shared with the worker. The front request stays in the deque while it is transferred,
  // so a cancel releases its handler here on the main thread, never on the worker.
  std::mutex mutex_;
  std::condition_variable wakeWorker_;
  std::deque<Request> requests_;
  std::atomic<bool> stopping_{false};

  // Exist only while a worker runs.
  std::unique_ptr<CurlSession> session_;
  std::thread worker_;
  // Checked by every posted answer before its handler runs; cleared by cancelAll().
  std::shared_ptr<std::atomic<bool>> alive_;
  size_t unanswered_ = 0;
};

}  // namespace engine
