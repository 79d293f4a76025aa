/*
 * Runs curl_global_init once per process and keeps the outcome, so every later caller gets the
 * same answer, a failure included, without a second try.
 */
#include "engine/platform/http/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/base/Log.h"

namespace engine {

bool ensureCurlGlobalInit() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    ready = result == CURLE_OK;
    if (!ready)
      ENGINE_LOGE("http", "libcurl initialisation failed: %s", curl_easy_strerror(result));
  });
  return ready;
}

}  // namespace engine
