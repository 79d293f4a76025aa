/*
 * Carries out one GET at a time on a multi handle kept for the session's life. get() checks the
 * URL, makes an easy handle for this transfer alone, has configure() set its limits and body sink,
 * then alternates between performing and polling until the transfer ends, libcurl fails or stop is
 * raised. The body arrives through appendBody() during that loop, on the calling thread. To
 * cancel, raise stop first and call wake() after: wake() only ends the wait, and the loop then
 * tests the flag.
 */
#include "engine/platform/http/CurlSession.h"

#include <curl/curl.h>

#include <memory>
#include <utility>

#include "engine/base/StringFormat.h"
#include "engine/platform/http/CurlGlobal.h"

namespace engine {
namespace {

// Upper bound on one wait inside libcurl; the wait ends sooner on socket activity, on
// curl's own timers and on wake().
constexpr int kPollMilliseconds = 1000;

constexpr const char* kAllowedProtocols = "http,https";

struct BodySink {
  std::string* body;
  size_t limit;
  bool overflowed = false;
};

// Keeps body->size() <= limit; a chunk that would cross the limit stops the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* context) {
  auto* sink = static_cast<BodySink*>(context);
  const size_t bytes = size * count;
  // Subtracting avoids an overflow that adding could cause, and cannot go below zero because the
  // body never exceeds the limit. With a limit of 1000 and 900 bytes held, 100 more fit and 101
  // are refused; returning 0 for a non-empty chunk makes libcurl fail the transfer.
  if (bytes > sink->limit - sink->body->size()) {
    sink->overflowed = true;
    return 0;
  }
  sink->body->append(data, bytes);
  return bytes;
}

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

CURLcode configure(CURL* easy, const std::string& url, const HttpTransferLimits& limits,
                   BodySink* sink, char* errorBuffer) {
  CURLcode result = CURLE_OK;
  // The first failure sticks and skips the remaining options. curl_easy_setopt is variadic, so
  // each value must already have the type its option expects, hence 1L and the casts.
  auto set = [&](CURLoption option, auto value) {
    if (result == CURLE_OK) result = curl_easy_setopt(easy, option, value);
  };
  set(CURLOPT_ERRORBUFFER, errorBuffer);
  set(CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
  set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
#else
  set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  set(CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  // libcurl's timers must not use SIGALRM: the process is multi-threaded.
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  set(CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, limits.maxRedirects);
  // Refuses an announced oversized body before any of it arrives; appendBody catches the
  // bodies that announce no length.
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  set(CURLOPT_WRITEFUNCTION, &appendBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(sink));
  set(CURLOPT_USERAGENT, "pathfork");
  return result;
}

std::string describe(CURLcode code, const char* errorBuffer) {
  // get() zeroes the buffer, so an empty one means libcurl added no detail.
  if (errorBuffer[0] == '\0') return curl_easy_strerror(code);
  return stringFormat("%s: %s", curl_easy_strerror(code), errorBuffer);
}

}  // namespace

CurlSession::CurlSession() {
  if (ensureCurlGlobalInit()) multi_ = curl_multi_init();
}

CurlSession::~CurlSession() {
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlSession::wake() {
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

std::optional<HttpResponse> CurlSession::get(const std::string& url,
                                             const HttpTransferLimits& limits,
                                             const std::atomic<bool>& stop) {
  if (!hasHttpScheme(url)) return schemeRefusedResponse();
  CURLM* multi = static_cast<CURLM*>(multi_);
  if (!multi) return failedResponse("libcurl is unavailable");
  EasyHandle easy(curl_easy_init(), &curl_easy_cleanup);
  if (!easy) return failedResponse("libcurl could not create a transfer");

  HttpResponse response;
  BodySink sink{&response.body, limits.maxBodyBytes};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  const CURLcode setup = configure(easy.get(), url, limits, &sink, errorBuffer);
  // Without every limit in place the transfer does not start, least of all unrestricted.
  if (setup != CURLE_OK) return failedResponse(describe(setup, errorBuffer));
  if (curl_multi_add_handle(multi, easy.get()) != CURLM_OK) {
    return failedResponse("libcurl could not start the transfer");
  }

  std::optional<CURLcode> outcome;
  CURLMcode multiError = CURLM_OK;
  while (!outcome && multiError == CURLM_OK && !stop.load()) {
    int running = 0;
    multiError = curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy.get()) {
        outcome = message->data.result;
      }
    }
    // Skipped once the outcome is known, which would otherwise sit through a needless wait. A
    // wake() landing between the stop test and this poll is not lost: libcurl makes the next poll
    // return at once.
    if (!outcome && multiError == CURLM_OK) {
      multiError = curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
  }
  // The multi handle outlives this call, so the easy handle must be detached before its owner
  // frees it.
  curl_multi_remove_handle(multi, easy.get());

  if (!outcome) {
    if (multiError != CURLM_OK) return failedResponse(curl_multi_strerror(multiError));
    return std::nullopt;
  }
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
  if (*outcome != CURLE_OK) {
    response.body.clear();
    // An announced length over the limit ends as CURLE_FILESIZE_EXCEEDED; an unannounced one ends
    // as a write error, which only the sink's flag tells apart.
    if (sink.overflowed || *outcome == CURLE_FILESIZE_EXCEEDED) {
      response.error = oversizedBodyError(limits.maxBodyBytes);
    } else {
      response.error = describe(*outcome, errorBuffer);
    }
    return response;
  }
  return answerWithStatus(response.status, std::move(response.body));
}

}  // namespace engine
