// api-server: the stand-in for the game's web API (see ApiServerOptions.h for the options).
// Prints "api-server: listening on URL" once it serves requests, one line per request after
// that, and stops cleanly on SIGINT or SIGTERM.

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tools/api-server/ApiServer.h"
#include "tools/api-server/ApiServerOptions.h"

int main(int argc, char** argv) {
  std::string error;
  const std::optional<ApiServerOptions> options =
      parseApiServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "api-server: %s\n%s", error.c_str(), apiServerUsage());
    return 2;
  }
  if (options->help) {
    std::fputs(apiServerUsage(), stdout);
    return 0;
  }

  // Blocked before the listener thread exists, so it inherits the mask and the signals
  // reach only sigwait below, where stopping the server is safe.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  ApiServer server(*options, [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
  if (!server.start()) {
    std::fprintf(stderr, "api-server: cannot listen on %s port %d\n", options->bindAddress.c_str(),
                 options->port);
    return 1;
  }
  std::printf("api-server: listening on %s\n", server.baseUrl().c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  server.stop();
  return 0;
}
