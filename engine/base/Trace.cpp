/*
 * Passes emitted events, stamped with the time last set, to the one installed sink. Sink and time
 * live in a single process-wide state, and without a sink an event is dropped. Two sinks are
 * implemented here: one writes JSON lines to a C stream, the other keeps events in memory for
 * later filtering by kind.
 */
#include "engine/base/Trace.h"

#include <atomic>
#include <thread>

#include "engine/base/Json.h"
#include "engine/base/StringFormat.h"

namespace engine {
namespace {

// Atomic, so that a worker thread asking whether it may trace (it may not) is no data race.
struct TraceState {
  std::atomic<TraceSink*> sink{nullptr};
  std::atomic<std::thread::id> owner{};
  double time = 0.0;
};

TraceState& state() {
  static TraceState traceState;
  return traceState;
}

}  // namespace

void Trace::setSink(TraceSink* sink) {
  state().sink = sink;
}
bool Trace::active() {
  return state().sink != nullptr;
}
void Trace::setTime(double seconds) {
  state().time = seconds;
}
double Trace::time() {
  return state().time;
}

void Trace::emit(const std::string& kind, ValueDict fields) {
  if (!active()) return;
  state().sink.load()->record(state().time, kind, fields);
}

std::string JsonLinesTraceSink::formatLine(double time, const std::string& kind,
                                           const ValueDict& fields) {
  // Time 1.5, kind "a" and a field n of 2 give {"t":1.500,"ev":"a","n":2} and a newline; fields
  // keep the order they were given in.
  std::string line = stringFormat("{\"t\":%.3f,\"ev\":", time);
  appendJsonString(line, kind);
  for (const auto& field : fields) {
    line.push_back(',');
    appendJsonString(line, field.first);
    line.push_back(':');
    appendJson(line, field.second);
  }
  line += "}\n";
  return line;
}

void JsonLinesTraceSink::record(double time, const std::string& kind, const ValueDict& fields) {
  const std::string line = formatLine(time, kind, fields);
  std::fwrite(line.data(), 1, line.size(), out_);
  // Flushed per event, so lines already recorded are not lost in the stream's buffer if the
  // process aborts.
  std::fflush(out_);
}

void RecordingTraceSink::record(double time, const std::string& kind, const ValueDict& fields) {
  // Copies the fields, so the event outlives the caller's dictionary.
  events.push_back(Event{time, kind, Value(fields)});
}

std::vector<RecordingTraceSink::Event> RecordingTraceSink::ofKind(const std::string& kind) const {
  std::vector<Event> matching;
  for (const Event& event : events) {
    if (event.kind == kind) matching.push_back(event);
  }
  return matching;
}

}  // namespace engine
