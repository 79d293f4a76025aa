// The browser's link opener against the stand-in window of window.js: a table of links, and
// what the opener said of each.

#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"
#include "native/DesktopActions.h"

// The opener's log lines, on standard output in order with the rest (the engine's log would
// bring the trace along, which this probe has no use for).
void engine::logMessage(LogLevel, const char* tag, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::printf("%s: ", tag);
  std::vprintf(format, args);
  std::printf("\n");
  va_end(args);
}

int main() {
  const char* const links[] = {
      "https://example.com/a?b=c&d=%20",
      "HTTP://EXAMPLE.COM/info",
      "http://127.0.0.1:8787/share?tag=pathfork",
      // Quotes and a script's end: the link is data for the URL parser, never script text.
      "https://例え.jp/パス?q=\"');alert(1)//</script>",
      "javascript:alert(1)",
      "data:text/html,<script>alert(1)</script>",
      "not a link",
  };
  for (const char* link : links) {
    std::printf("%s -> %s\n", link, openInBrowser(link) ? "opened" : "refused");
  }
  return 0;
}
