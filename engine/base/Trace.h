#pragma once
// The event trace: a stream of named events with fields, stamped with the director's
// virtual time. The engine reports what it knows (scene entered, missing files, warnings);
// the game adds its own kinds. Kinds and fields are an interface: add, never rename.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void record(double time, const std::string& kind, const ValueDict& fields) = 0;
};

class Trace {
 public:
  // The sink is not owned; pass nullptr to stop tracing. The thread that sets the sink is
  // the trace's thread: events emitted on any other thread are dropped, since the trace is a
  // record of the main thread's story and sinks are not made for concurrent writers.
  static void setSink(TraceSink* sink);
  static bool active();
  // The director stamps the time at the start of every frame.
  static void setTime(double seconds);
  static double time();
  static void emit(const std::string& kind, ValueDict fields = {});
};

// Writes one JSON object a line: {"t":1.234,"ev":"scene","name":"TitleScene"}.
class JsonLinesTraceSink : public TraceSink {
 public:
  explicit JsonLinesTraceSink(std::FILE* out) : out_(out) {}
  void record(double time, const std::string& kind, const ValueDict& fields) override;

  static std::string formatLine(double time, const std::string& kind, const ValueDict& fields);

 private:
  std::FILE* out_;
};

// Keeps every event in memory (tests).
class RecordingTraceSink : public TraceSink {
 public:
  struct Event {
    double time;
    std::string kind;
    Value fields;  // a dictionary
  };
  void record(double time, const std::string& kind, const ValueDict& fields) override;
  std::vector<Event> ofKind(const std::string& kind) const;

  std::vector<Event> events;
};

}  // namespace engine
