// The browser's transport: emscripten_fetch, whose call-backs run on the main thread from the
// browser's event loop (there are no threads and no libcurl in the browser). The browser
// follows redirects itself and never to another scheme; it has no connection time-out of its
// own, so only the total time-out applies.

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/http/HttpTransport.h"

// The runtime keeps each fetch's request in Fetch.xhrs. Some runtimes forget the request at
// emscripten_fetch_close without stopping it, and its late events would then write into the
// freed fetch; stopping it first, while the fetch is still valid, leaves nothing to arrive.
// clang-format off
EM_JS(void, pathfork_stop_fetch_request, (unsigned int id), {
  var requests = Fetch.xhrs;
  var request = null;
  if (requests && typeof requests.get === 'function') {
    if (requests.has(id)) request = requests.get(id);
  } else if (requests) {
    request = requests[id - 1];
  }
  if (request && request.readyState > 0 && request.readyState < 4) request.abort();
});
// clang-format on

namespace engine {
namespace {

std::string bodyOf(const emscripten_fetch_t* fetch) {
  if (!fetch->data || fetch->numBytes == 0) return std::string();
  return std::string(fetch->data, static_cast<size_t>(fetch->numBytes));
}

class FetchTransport final : public HttpTransport {
 public:
  explicit FetchTransport(Finished finished) : finished_(std::move(finished)) {}
  ~FetchTransport() override { cancelAll(); }

  void start(HttpTransfer transfer) override {
    waiting_.push_back(std::move(transfer));
    pump();
  }

  void cancelAll() override {
    waiting_.clear();
    if (fetch_) discard(fetch_);
    fetch_ = nullptr;
    inFlight_ = false;
  }

 private:
  // Starts waiting transfers until one is in flight. A transfer that ends at once (a refused
  // scheme, or a fetch that fails while it is being started) lets the next one go in the same
  // loop rather than in a nested one.
  void pump() {
    if (pumping_) return;
    pumping_ = true;
    while (!inFlight_ && !waiting_.empty()) {
      HttpTransfer next = std::move(waiting_.front());
      waiting_.pop_front();
      if (!hasHttpScheme(next.url)) {
        finished_(next.id, schemeRefusedResponse());
        continue;
      }
      begin(std::move(next));
    }
    pumping_ = false;
  }

  void begin(HttpTransfer transfer) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof(attr.requestMethod), "GET");
    // Into memory, and never through the runtime's IndexedDB cache: every answer is fresh.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    const long timeout = transfer.limits.totalTimeoutMs;
    attr.timeoutMSecs = timeout > 0 ? static_cast<unsigned long>(timeout) : 0;
    attr.userData = this;
    attr.onsuccess = &FetchTransport::onEnded;
    attr.onerror = &FetchTransport::onEnded;
    attr.onprogress = &FetchTransport::onProgress;

    current_ = std::move(transfer);
    inFlight_ = true;
    startedAt_ = emscripten_get_now();
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, current_.url.c_str());
    if (!fetch) {
      inFlight_ = false;
      finished_(current_.id, failedResponse("the browser could not start the request"));
      return;
    }
    // Unless it has already ended inside emscripten_fetch (and was closed there); pump()
    // starts no other transfer meanwhile.
    if (inFlight_) fetch_ = fetch;
  }

  static FetchTransport* ownerOf(emscripten_fetch_t* fetch) {
    return static_cast<FetchTransport*>(fetch->userData);
  }

  // Stops the fetch for good; its call-backs, even one run by the close itself, find no owner.
  static void discard(emscripten_fetch_t* fetch) {
    fetch->userData = nullptr;
    pathfork_stop_fetch_request(fetch->id);
    emscripten_fetch_close(fetch);
  }

  static void onProgress(emscripten_fetch_t* fetch) {
    FetchTransport* self = ownerOf(fetch);
    if (!self) return;
    // An announced length, or what has arrived so far, already beyond the limit: stop before
    // the whole body is loaded into memory.
    const uint64_t limit = self->current_.limits.maxBodyBytes;
    if (fetch->totalBytes <= limit && fetch->dataOffset <= limit) return;
    HttpResponse response = failedResponse(oversizedBodyError(self->current_.limits.maxBodyBytes));
    response.status = fetch->status;
    self->end(fetch, std::move(response));
  }

  static void onEnded(emscripten_fetch_t* fetch) {
    FetchTransport* self = ownerOf(fetch);
    if (!self) return;
    self->end(fetch, self->answerOf(fetch));
  }

  HttpResponse answerOf(const emscripten_fetch_t* fetch) const {
    const HttpTransferLimits& limits = current_.limits;
    if (fetch->status == 0) {
      const double elapsed = emscripten_get_now() - startedAt_;
      if (limits.totalTimeoutMs > 0 && elapsed >= static_cast<double>(limits.totalTimeoutMs)) {
        return failedResponse("timed out after " + std::to_string(limits.totalTimeoutMs) + " ms");
      }
      // The browser tells the page no more than that (refused, unreachable, blocked by CORS).
      return failedResponse("the request failed without an answer");
    }
    if (fetch->numBytes > limits.maxBodyBytes) {
      HttpResponse response = failedResponse(oversizedBodyError(limits.maxBodyBytes));
      response.status = fetch->status;
      return response;
    }
    return answerWithStatus(fetch->status, bodyOf(fetch));
  }

  void end(emscripten_fetch_t* fetch, HttpResponse response) {
    discard(fetch);
    fetch_ = nullptr;
    inFlight_ = false;
    finished_(current_.id, std::move(response));
    pump();
  }

  const Finished finished_;
  std::deque<HttpTransfer> waiting_;
  HttpTransfer current_;
  // The fetch in flight; null while it is being started, and when none is.
  emscripten_fetch_t* fetch_ = nullptr;
  bool inFlight_ = false;
  bool pumping_ = false;
  double startedAt_ = 0;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Finished finished) {
  return std::make_unique<FetchTransport>(std::move(finished));
}

}  // namespace engine
