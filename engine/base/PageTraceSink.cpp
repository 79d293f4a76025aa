#include "engine/base/PageTraceSink.h"

#include <emscripten.h>

namespace {

// No === in these bodies: to the C++ formatter (and so to the source) it is "== =".
EM_JS(int, moduleHasOnTrace, (), { return typeof Module['onTrace'] == 'function' ? 1 : 0; });

// The line is passed as UTF-8 and read back as a JavaScript string: no text of the game ever
// becomes script.
EM_JS(void, passLineToPage, (const char* line), { Module['onTrace'](UTF8ToString(line)); });

}  // namespace

namespace engine {

bool PageTraceSink::pageListens() {
  return moduleHasOnTrace() != 0;
}

void PageTraceSink::record(double time, const std::string& kind, const ValueDict& fields) {
  passLineToPage(JsonLinesTraceSink::formatLine(time, kind, fields).c_str());
}

}  // namespace engine
