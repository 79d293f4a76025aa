#pragma once
// The event trace handed to the web page the game runs in, a JSON line an event, for a page
// that asks for it (a browser test synchronises on the game's own events instead of guessing
// from time or pixels). Browser builds only.

#include <string>

#include "engine/base/Trace.h"

namespace engine {

class PageTraceSink : public TraceSink {
 public:
  // True when the page gave the module an onTrace function to call.
  static bool pageListens();

  void record(double time, const std::string& kind, const ValueDict& fields) override;
};

}  // namespace engine
