/*
 * Checks URL schemes and builds the answers the transports share, so a failure reads the same
 * whichever transport reports it. Failures start from a default HttpResponse: status 0 and an
 * empty body unless the caller fills them in.
 */
#include "engine/platform/http/HttpTransport.h"

#include <cctype>
#include <utility>

#include "engine/base/StringFormat.h"

namespace engine {

bool hasHttpScheme(const std::string& url) {
  const size_t end = url.find("://");
  if (end == std::string::npos) return false;
  std::string scheme = url.substr(0, end);
  for (char& c : scheme)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

HttpResponse failedResponse(std::string error) {
  HttpResponse response;
  response.error = std::move(error);
  return response;
}

HttpResponse schemeRefusedResponse() {
  return failedResponse("only http and https URLs are allowed");
}

std::string oversizedBodyError(size_t maxBodyBytes) {
  return stringFormat("response body larger than %zu bytes", maxBodyBytes);
}

HttpResponse answerWithStatus(long status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(body);
  response.succeeded = status >= 200 && status < 300;
  if (!response.succeeded) response.error = stringFormat("HTTP status %ld", status);
  return response;
}

}  // namespace engine
