#pragma once
// Helpers shared by the files tests: a scratch folder, a trace recorder, and a builder
// for binary property lists with shapes no writer would produce.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Trace.h"

namespace files_test {

// A fresh folder under the build's temp directory, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes `bytes` to path()/relative, making folders on the way; returns the full path.
  std::string write(const std::string& relative, const std::string& bytes) const;
  std::string makeFolder(const std::string& relative) const;

 private:
  std::string path_;
};

// Records the trace for its lifetime. Warnings and errors reach the trace as "warn",
// which is how the tests count log lines.
class TraceRecorder {
 public:
  TraceRecorder() { engine::Trace::setSink(&sink_); }
  ~TraceRecorder() { engine::Trace::setSink(nullptr); }
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  std::size_t warnings() const { return sink_.ofKind("warn").size(); }
  std::vector<engine::RecordingTraceSink::Event> ofKind(const std::string& kind) const {
    return sink_.ofKind(kind);
  }

 private:
  engine::RecordingTraceSink sink_;
};

// Objects are numbered in the order they are added; references are 4 bytes wide.
class BinaryPlistBuilder {
 public:
  uint32_t addInteger(uint8_t value);
  uint32_t addAsciiString(const std::string& text);
  uint32_t addArray(const std::vector<uint32_t>& items);
  // Keys are string objects; writers never repeat one, but nothing stops a file doing so.
  uint32_t addDict(const std::vector<std::pair<uint32_t, uint32_t>>& entries);
  // Replaces an object already added, for references that point forward or back.
  void setArray(uint32_t object, const std::vector<uint32_t>& items);
  uint32_t count() const { return static_cast<uint32_t>(objects_.size()); }

  std::string build(uint32_t root) const;

 private:
  std::vector<std::string> objects_;
};

// Converts an XML document with libplist, for fixtures our own writer cannot express.
std::string xmlToBinary(const std::string& xml);

std::string repeat(const std::string& text, std::size_t times);

}  // namespace files_test
