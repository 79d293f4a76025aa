// The desktop's transport: libcurl on a worker thread of its own, started by the first
// transfer, so that a slow server never holds up a frame.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/platform/http/CurlSession.h"
#include "engine/platform/http/HttpTransport.h"

namespace engine {
namespace {

class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(Finished finished) : finished_(std::move(finished)) {}
  ~CurlTransport() override { cancelAll(); }

  void start(HttpTransfer transfer) override {
    if (!worker_.joinable()) startWorker();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      transfers_.push_back(std::move(transfer));
    }
    wakeWorker_.notify_one();
  }

  void cancelAll() override {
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
    transfers_.clear();
  }

 private:
  void startWorker() {
    stopping_ = false;
    // Made here, on the main thread: a libcurl that fails to initialise says so in the trace.
    session_ = std::make_unique<CurlSession>();
    worker_ = std::thread(&CurlTransport::runWorker, this);
  }

  void runWorker() {
    for (;;) {
      HttpTransfer transfer;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wakeWorker_.wait(lock, [this] { return stopping_.load() || !transfers_.empty(); });
        if (stopping_) return;
        transfer = std::move(transfers_.front());
        transfers_.pop_front();
      }
      std::optional<HttpResponse> response =
          session_->get(transfer.url, transfer.limits, stopping_);
      if (!response || stopping_) return;
      finished_(transfer.id, std::move(*response));
    }
  }

  const Finished finished_;

  std::mutex mutex_;
  std::condition_variable wakeWorker_;
  std::deque<HttpTransfer> transfers_;
  std::atomic<bool> stopping_{false};

  // Exist only while a worker runs.
  std::unique_ptr<CurlSession> session_;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Finished finished) {
  return std::make_unique<CurlTransport>(std::move(finished));
}

}  // namespace engine
