/*
 * Reads the arguments once from left to right into LaunchOptions, then checks the options against
 * each other. The first problem ends the parse with a message. A repeated option replaces its
 * earlier value, except --resources, which adds to a list. The program name must not be among the
 * arguments, since the first one is already parsed as an option.
 */
#include "launch/CommandLine.h"

#include <cmath>
#include <cstdlib>

#include "net/ApiCenter.h"

namespace {

// strtod also reads "nan" and "inf" (and overflows to infinity): a time limit that is not
// finite either compares false with every time or is never reached.
bool readFiniteNumber(const std::string& text, double& out) {
  // Without this an empty text would pass as 0, because strtod stops at once on the closing zero
  // byte.
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // The whole text must be used up: "1.5" passes, while "12s" stops at the s and fails.
  return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

const char* commandLineUsage() {
  return "usage: pathfork [--headless] [--scene NAME] [--input SCRIPT] [--trace FILE]\n"
         "                [--data-dir DIR] [--resources DIR]... [--api-base-url URL|none]\n"
         "                [--screenshots DIR] [--max-time SECONDS] [--height 568|480]\n"
         "                [--font FILE] [--fullscreen] [--host desktop|phone]\n"
         "                [--share-url URL] [--version]\n"
         "  scenes: splash title init mokuji play:SITUATION flowchart:SITUATION gameover fin "
         "ending:N trueend\n"
         "  --api-base-url none: no web API at all (no version check, nothing waited for)\n";
}

std::optional<LaunchOptions> parseCommandLine(const std::vector<std::string>& args,
                                              std::string& error) {
  LaunchOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the value and moves i onto it, so the loop's own step goes past
    // it. An argument that starts with two dashes counts as a missing value: "--trace --headless"
    // fails with "--trace needs a value". One dash is let through, so "--max-time -5" gets as far
    // as the range check.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Only noted here: the parse goes on, so a bad option after --help is still an error.
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--host") {
      if (!value(options.host)) return std::nullopt;
      if (options.host != "desktop" && options.host != "phone") {
        error = "--host is desktop or phone, not " + options.host;
        return std::nullopt;
      }
    } else if (arg == "--share-url") {
      // An empty value is allowed: it asks for share posts without a link.
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      options.shareUrl = args[++i];
    } else if (arg == "--scene") {
      if (!value(options.scene)) return std::nullopt;
    } else if (arg == "--input") {
      if (!value(options.inputScript)) return std::nullopt;
    } else if (arg == "--trace") {
      if (!value(options.traceFile)) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir)) return std::nullopt;
    } else if (arg == "--resources") {
      if (!value(text)) return std::nullopt;
      options.resourceDirs.push_back(text);
    } else if (arg == "--api-base-url") {
      if (!value(options.apiBaseUrl)) return std::nullopt;
      // Must come before the slash check, which the word for no web API would fail.
      if (options.apiBaseUrl == ApiCenter::kNoWebApi) continue;
      if (options.apiBaseUrl.empty() || options.apiBaseUrl.back() != '/') {
        error = "--api-base-url must end with \"/\" (or be none): " + options.apiBaseUrl;
        return std::nullopt;
      }
    } else if (arg == "--screenshots") {
      if (!value(options.screenshotsDir)) return std::nullopt;
    } else if (arg == "--font") {
      if (!value(options.fontFile)) return std::nullopt;
    } else if (arg == "--max-time") {
      if (!value(text)) return std::nullopt;
      // The number is written into the options even when it is refused, but the return of nullopt
      // drops them.
      if (!readFiniteNumber(text, options.maxTime) || options.maxTime <= 0) {
        error = "--max-time takes a positive, finite number of seconds, not " + text;
        return std::nullopt;
      }
    } else if (arg == "--height") {
      if (!value(text)) return std::nullopt;
      // Compared as text, so "0568" and "568.0" are refused and atoi below meets only one of two
      // plain numbers.
      if (text != "568" && text != "480") {
        error = "--height is 568 or 480, not " + text;
        return std::nullopt;
      }
      options.height = std::atoi(text.c_str());
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  // Found by comparing with the defaults, so --height 568 passes without --headless and --height
  // 480 does not. It waits until the loop is over because --headless may come last. --max-time is
  // not in the test and is accepted with a window too.
  const bool headlessOnly = !options.inputScript.empty() || !options.traceFile.empty() ||
                            !options.screenshotsDir.empty() || options.height != 568;
  if (headlessOnly && !options.headless) {
    error = "--input, --trace, --screenshots and --height go with --headless";
    return std::nullopt;
  }
  return options;
}
