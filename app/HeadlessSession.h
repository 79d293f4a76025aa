#pragma once
// Plays an input script against the game on the virtual clock and writes the trace.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Trace.h"

namespace engine {
class SdlBackend;
}

// Writes every event as a JSON line (when a file is given) and counts them by kind, so that
// "until EV" can wait for the next one.
class SessionTraceSink : public engine::TraceSink {
 public:
  explicit SessionTraceSink(std::FILE* out) : out_(out) {}
  void record(double time, const std::string& kind, const engine::ValueDict& fields) override;
  long count(const std::string& kind) const;

 private:
  std::FILE* out_;
  std::map<std::string, long> counts_;
};

class HeadlessSession {
 public:
  HeadlessSession(engine::SdlBackend& backend, SessionTraceSink& trace, double maxTime,
                  std::string screenshotsDir);

  // Runs the commands until quit, their end, or the time limit. Returns the exit status.
  int run(const std::vector<ScriptCommand>& commands);

 private:
  bool timeLeft() const;
  void advance(double seconds);
  bool optionCentre(const std::string& which, engine::Vec2& centre) const;

  engine::SdlBackend& backend_;
  SessionTraceSink& trace_;
  double maxTime_;
  std::string screenshotsDir_;
  engine::HeadlessRunner runner_;
};
