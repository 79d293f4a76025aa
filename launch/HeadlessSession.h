#pragma once
// Plays an input script against the game on the virtual clock and writes the trace.

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/Trace.h"
#include "launch/AnswerWait.h"
#include "launch/InputScript.h"

namespace engine {
class Renderer;
class SdlBackend;
}  // namespace engine

// Writes every event as a JSON line (when a file is given) and counts them by kind, so that
// "until EV" can wait for the next one. The first line that cannot be written (a short write,
// a failed flush) is the last one tried: a trace with a hole in it would pass for a record of
// the run, so the session stops there instead.
class SessionTraceSink : public engine::TraceSink {
 public:
  explicit SessionTraceSink(std::FILE* out) : out_(out) {}
  void record(double time, const std::string& kind, const engine::ValueDict& fields) override;
  long count(const std::string& kind) const;

  bool failed() const { return !writeError_.empty(); }
  // Why the trace could not be written ("" while it could).
  const std::string& writeError() const { return writeError_; }
  // Closes the file, which must not be written after this; false when the trace is incomplete.
  bool close();

 private:
  void fail(int error);

  std::FILE* out_;
  std::map<std::string, long> counts_;
  std::string writeError_;
};

class HeadlessSession {
 public:
  HeadlessSession(engine::SdlBackend& backend, SessionTraceSink& trace, double maxTime,
                  std::string screenshotsDir);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // Runs the commands until quit, their end, the time limit, or the first trace line that
  // cannot be written. Returns the exit status: 1 for a trace that failed.
  int run(const std::vector<ScriptCommand>& commands);

 private:
  bool timeLeft() const;
  // Up to `seconds` of frames, cut short by the time limit and by a trace that failed.
  void advance(double seconds);
  bool optionCentre(const std::string& which, engine::Vec2& centre) const;

  engine::SdlBackend& backend_;
  SessionTraceSink& trace_;
  double maxTime_;
  std::string screenshotsDir_;
  AnswerWait answers_;
  engine::Renderer* replacedRenderer_ = nullptr;
  engine::HeadlessRunner runner_;
};
