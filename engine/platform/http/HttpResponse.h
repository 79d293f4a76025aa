#pragma once
// What a request comes back with. An answer with a status outside 2xx keeps its status and
// body, so the caller can still read an error page; a transfer that failed has an empty body.

#include <string>

namespace engine {

struct HttpResponse {
  bool succeeded = false;  // the transfer completed and the status is 2xx
  long status = 0;         // last status received (after redirects); 0 when none arrived
  std::string body;
  std::string tag;    // the caller's tag, handed back unchanged
  std::string error;  // why it did not succeed; empty when it did
};

}  // namespace engine
