#pragma once
// What moves the HTTP client's GETs over the network: one implementation per platform, the
// build picks which (libcurl on a worker thread on the desktop, the browser's fetch on the
// web). The client keeps the handlers, the order of answers and the hand-over to the main
// thread; a transport only carries bytes and says when a transfer has ended.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/http/HttpResponse.h"

namespace engine {

struct HttpTransferLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
  size_t maxBodyBytes = size_t{1} << 20;
  long maxRedirects = 5;
};

struct HttpTransfer {
  uint64_t id = 0;
  std::string url;
  HttpTransferLimits limits;
};

class HttpTransport {
 public:
  // Hears every transfer that ends, with its answer (the tag left empty), on whatever thread
  // the transport runs its transfers: it may only hand the answer on, never touch the game.
  using Finished = std::function<void(uint64_t id, HttpResponse response)>;

  virtual ~HttpTransport() = default;

  // Main thread. Transfers run one at a time in the order started; a URL that is not http
  // or https ends failed in its turn without any request.
  virtual void start(HttpTransfer transfer) = 0;

  // Main thread. Aborts the transfer in progress and drops the waiting ones; once it returns,
  // Finished is not called for any of them. start() works again afterwards.
  virtual void cancelAll() = 0;
};

// This platform's transport (each platform's source file defines it).
std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Finished finished);

// Only these schemes ever reach the network, for the first URL and for every redirect.
bool hasHttpScheme(const std::string& url);

// The answers every transport gives alike.
HttpResponse failedResponse(std::string error);
HttpResponse schemeRefusedResponse();
std::string oversizedBodyError(size_t maxBodyBytes);
// The status and body kept; succeeded for 2xx, else an error naming the status.
HttpResponse answerWithStatus(long status, std::string body);

}  // namespace engine
