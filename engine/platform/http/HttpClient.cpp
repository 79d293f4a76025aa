#include "engine/platform/http/HttpClient.h"

#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Trace.h"

namespace engine {
namespace {

constexpr const char* kTag = "http";

struct Pending {
  std::string url;
  std::string tag;
  HttpClient::Handler handler;
};

}  // namespace

struct HttpClient::Ledger {
  std::map<uint64_t, Pending> pending;
};

HttpClient::HttpClient(MainThreadQueue& queue)
    : queue_(queue), ledger_(std::make_shared<Ledger>()) {
  limits_.connectTimeoutMs = static_cast<long>(kDefaultConnectTimeout.count());
  limits_.totalTimeoutMs = static_cast<long>(kDefaultTotalTimeout.count());
  limits_.maxBodyBytes = kMaxBodyBytes;
  limits_.maxRedirects = kMaxRedirects;
  // Called wherever the transport ends its transfers; the answer only crosses to the main
  // thread here, and holds the ledger weakly, since it may outlast the client in the queue.
  transport_ = makeHttpTransport([queue = &queue_, ledger = std::weak_ptr<Ledger>(ledger_)](
                                     uint64_t id, HttpResponse response) {
    queue->post([ledger, id, answer = std::move(response)]() mutable {
      deliver(ledger, id, std::move(answer));
    });
  });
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
  const uint64_t id = nextId_++;
  ledger_->pending.emplace(id, Pending{url, tag, std::move(handler)});
  transport_->start(HttpTransfer{id, url, limits_});
}

void HttpClient::cancelAll() {
  transport_->cancelAll();
  // Released here, on the main thread; answers still in the queue find nothing.
  std::map<uint64_t, Pending> dropped;
  dropped.swap(ledger_->pending);
}

size_t HttpClient::unanswered() const {
  return ledger_->pending.size();
}

void HttpClient::deliver(const std::weak_ptr<Ledger>& ledger, uint64_t id, HttpResponse response) {
  const std::shared_ptr<Ledger> held = ledger.lock();
  if (!held) return;
  const auto found = held->pending.find(id);
  if (found == held->pending.end()) return;
  // Taken out before the handler runs, which may ask again, cancel or destroy the client.
  const Pending request = std::move(found->second);
  held->pending.erase(found);

  response.tag = request.tag;
  Trace::emit("http", {{"url", Value(request.url)},
                       {"ok", Value(response.succeeded)},
                       {"status", Value(static_cast<int64_t>(response.status))}});
  if (response.succeeded) {
    ENGINE_LOGD(kTag, "GET %s: %ld, %zu bytes", request.url.c_str(), response.status,
                response.body.size());
  } else {
    ENGINE_LOGW(kTag, "GET %s failed: %s", request.url.c_str(), response.error.c_str());
  }
  if (request.handler) request.handler(response);
}

}  // namespace engine
