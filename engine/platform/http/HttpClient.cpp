#include "engine/platform/http/HttpClient.h"

#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Trace.h"

namespace engine {
namespace {

constexpr const char* kTag = "http";

// Runs on the main thread when the queue is drained.
void deliver(const std::atomic<bool>& alive, const std::string& url,
             const HttpClient::Handler& handler, const HttpResponse& response) {
  if (!alive.load()) return;
  Trace::emit("http", {{"url", Value(url)},
                       {"ok", Value(response.succeeded)},
                       {"status", Value(static_cast<int64_t>(response.status))}});
  if (response.succeeded) {
    ENGINE_LOGD(kTag, "GET %s: %ld, %zu bytes", url.c_str(), response.status, response.body.size());
  } else {
    ENGINE_LOGW(kTag, "GET %s failed: %s", url.c_str(), response.error.c_str());
  }
  if (handler) handler(response);
}

}  // namespace

HttpClient::HttpClient(MainThreadQueue& queue) : queue_(queue) {
  limits_.connectTimeoutMs = static_cast<long>(kDefaultConnectTimeout.count());
  limits_.totalTimeoutMs = static_cast<long>(kDefaultTotalTimeout.count());
  limits_.maxBodyBytes = kMaxBodyBytes;
  limits_.maxRedirects = kMaxRedirects;
}

HttpClient::~HttpClient() {
  cancelAll();
}

void HttpClient::setConnectTimeout(std::chrono::milliseconds timeout) {
  limits_.connectTimeoutMs = static_cast<long>(timeout.count());
}

void HttpClient::setTotalTimeout(std::chrono::milliseconds timeout) {
  limits_.totalTimeoutMs = static_cast<long>(timeout.count());
}

void HttpClient::get(const std::string& url, const std::string& tag, Handler handler) {
  ENGINE_ASSERT_MAIN_THREAD();
  Trace::emit("http", {{"url", Value(url)}});
  if (!worker_.joinable()) startWorker();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Handlers only ever run while the client is alive and not cancelled, so the count may
    // be kept through `this`.
    ++unanswered_;
    Handler counted = [this, handler = std::move(handler)](const HttpResponse& response) {
      --unanswered_;
      if (handler) handler(response);
    };
    requests_.push_back(Request{url, tag, std::move(counted), limits_});
  }
  wakeWorker_.notify_one();
}

void HttpClient::startWorker() {
  stopping_ = false;
  session_ = std::make_unique<CurlSession>();
  alive_ = std::make_shared<std::atomic<bool>>(true);
  worker_ = std::thread(&HttpClient::runWorker, this, alive_);
}

void HttpClient::cancelAll() {
  unanswered_ = 0;
  if (alive_) *alive_ = false;
  alive_.reset();
  if (worker_.joinable()) {
    {
      // Raised under the lock so a worker about to wait on the condition cannot miss it.
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wakeWorker_.notify_one();
    session_->wake();
    worker_.join();
  }
  session_.reset();
  std::deque<Request> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(requests_);
  }
}

void HttpClient::runWorker(std::shared_ptr<std::atomic<bool>> alive) {
  for (;;) {
    std::string url;
    HttpTransferLimits limits;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wakeWorker_.wait(lock, [this] { return stopping_.load() || !requests_.empty(); });
      if (stopping_) return;
      url = requests_.front().url;
      limits = requests_.front().limits;
    }

    std::optional<HttpResponse> response = session_->get(url, limits, stopping_);
    if (!response || stopping_) return;

    Request done;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done = std::move(requests_.front());
      requests_.pop_front();
    }
    response->tag = done.tag;
    queue_.post([alive, url = std::move(done.url), handler = std::move(done.handler),
                 answer = std::move(*response)] { deliver(*alive, url, handler, answer); });
  }
}

}  // namespace engine
