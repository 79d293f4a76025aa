#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/StringFormat.h"
#include "engine/platform/files/PropertyListShape.h"

// libplist's binary reader recurses once per nested container and builds a fresh copy of
// an object each time it is referenced, so a chain of a hundred thousand arrays overflows
// the stack, forty arrays each naming the next one twice ask for 2^40 nodes, and one long
// string named a million times asks for a million copies. This walk measures the object
// graph first (depth, and nodes and string/data bytes after copying) with a stack and a
// memo of its own, and refuses cycles and anything that points outside the file. It also
// refuses dict keys that are not text or hold a NUL, on which libplist's key getter
// asserts and aborts the process.
//
// Layout (big-endian throughout): "bplist00", the objects, a table of object offsets, and
// a 32-byte trailer: 6 unused bytes, offset width, reference width, object count, root
// object, table offset. An object's marker byte has its kind in the high nibble and a
// count in the low one (0xF: an integer object holding the count follows). Containers
// then hold `count` references (a dict: count keys, then count values); strings and data
// hold `count` bytes (UTF-16 strings: `count` units of two bytes).

namespace engine {
namespace plist_shape {
namespace {

constexpr uint64_t kHeaderSize = 8;
constexpr uint64_t kTrailerSize = 32;

enum Kind : unsigned {
  kData = 0x4,
  kAsciiString = 0x5,
  kUtf16String = 0x6,
  kUtf8String = 0x7,
  kArray = 0xA,
  kOrderedSet = 0xB,
  kSet = 0xC,
  kDict = 0xD,
};

uint64_t readBigEndian(const unsigned char* p, uint64_t width) {
  uint64_t value = 0;
  for (uint64_t i = 0; i < width; ++i)
    value = (value << 8) | p[i];
  return value;
}

uint64_t saturatedAdd(uint64_t a, uint64_t b, uint64_t cap) {
  return a + b >= cap ? cap : a + b;
}

struct Object {
  unsigned kind = 0;
  bool isContainer = false;
  uint64_t firstRef = 0;  // byte position of the first reference
  uint64_t refCount = 0;
  uint64_t keyCount = 0;  // dicts: the first keyCount references are keys
  uint64_t payloadStart = 0;
  uint64_t payloadBytes = 0;
};

// A subtree as libplist would build it. Counts saturate just above their limits.
struct Summary {
  int depth = 0;
  uint64_t nodes = 0;
  uint64_t bytes = 0;
  bool finished = false;
};

class BinaryGraph {
 public:
  BinaryGraph(const std::string& bytes, const Limits& limits)
      : data_(reinterpret_cast<const unsigned char*>(bytes.data())),
        size_(bytes.size()),
        limits_(limits) {}

  std::string check() {
    std::string problem = readTrailer();
    return problem.empty() ? walk() : problem;
  }

 private:
  struct Frame {
    uint64_t id;
    Object object;
    uint64_t nextRef;
    Summary summary;
  };

  std::string readTrailer() {
    if (size_ < kHeaderSize + kTrailerSize) return "binary property list too short";
    const unsigned char* trailer = data_ + size_ - kTrailerSize;
    offsetWidth_ = trailer[6];
    refWidth_ = trailer[7];
    objectCount_ = readBigEndian(trailer + 8, 8);
    root_ = readBigEndian(trailer + 16, 8);
    tableStart_ = readBigEndian(trailer + 24, 8);
    const uint64_t trailerStart = size_ - kTrailerSize;
    if (offsetWidth_ < 1 || offsetWidth_ > 8 || refWidth_ < 1 || refWidth_ > 8) {
      return "binary property list with a bad offset or reference width";
    }
    if (tableStart_ < kHeaderSize || tableStart_ > trailerStart || objectCount_ == 0 ||
        objectCount_ > (trailerStart - tableStart_) / offsetWidth_ || root_ >= objectCount_) {
      return "binary property list with a bad trailer";
    }
    return std::string();
  }

  // False when the object or what it holds lies outside the object area.
  bool read(uint64_t id, Object& object) const {
    const uint64_t offset = readBigEndian(data_ + tableStart_ + id * offsetWidth_, offsetWidth_);
    if (offset < kHeaderSize || offset >= tableStart_) return false;
    const unsigned char marker = data_[offset];
    const unsigned kind = marker >> 4;
    object.kind = kind;
    object.isContainer = kind >= kArray && kind <= kDict;
    const bool holdsBytes = kind >= kData && kind <= kUtf8String;
    if (!object.isContainer && !holdsBytes) return true;

    uint64_t count = marker & 0x0F;
    uint64_t pos = offset + 1;
    if (count == 0x0F) {
      if (pos >= tableStart_) return false;
      const unsigned char intMarker = data_[pos];
      const uint64_t width = uint64_t{1} << (intMarker & 0x0F);
      if ((intMarker >> 4) != 0x1 || width > 8 || width > tableStart_ - pos - 1) return false;
      count = readBigEndian(data_ + pos + 1, width);
      pos += 1 + width;
    }
    const uint64_t room = tableStart_ - pos;
    if (holdsBytes) {
      const uint64_t unit = kind == kUtf16String ? 2 : 1;
      if (count > room / unit) return false;
      object.payloadStart = pos;
      object.payloadBytes = count * unit;
      return true;
    }
    const uint64_t refsPerEntry = kind == kDict ? 2 : 1;
    if (count > room / (refsPerEntry * refWidth_)) return false;
    object.firstRef = pos;
    object.refCount = count * refsPerEntry;
    object.keyCount = kind == kDict ? count : 0;
    return true;
  }

  uint64_t refAt(const Object& object, uint64_t index) const {
    return readBigEndian(data_ + object.firstRef + index * refWidth_, refWidth_);
  }

  void absorb(Summary& parent, const Summary& child) const {
    if (child.depth > parent.depth) parent.depth = child.depth;
    parent.nodes = saturatedAdd(parent.nodes, child.nodes, uint64_t{limits_.maxNodes} + 1);
    parent.bytes = saturatedAdd(parent.bytes, child.bytes, uint64_t{limits_.maxBytes} + 1);
  }

  std::string tooLarge(const Summary& summary) const {
    if (summary.nodes > limits_.maxNodes) {
      return stringFormat("more than %zu nodes", limits_.maxNodes);
    }
    if (summary.bytes > limits_.maxBytes) {
      return stringFormat("more than %zu bytes of strings and data", limits_.maxBytes);
    }
    return std::string();
  }

  // libplist asserts (and so aborts) when a key's text holds a NUL, and a key that is not
  // text has no meaning.
  bool isUsableKey(const Object& key) const {
    if (key.kind == kAsciiString) {
      for (uint64_t i = 0; i < key.payloadBytes; ++i) {
        if (data_[key.payloadStart + i] == 0) return false;
      }
      return true;
    }
    if (key.kind == kUtf16String) {
      for (uint64_t i = 0; i + 1 < key.payloadBytes; i += 2) {
        if (data_[key.payloadStart + i] == 0 && data_[key.payloadStart + i + 1] == 0) return false;
      }
      return true;
    }
    return false;
  }

  std::string malformed(uint64_t id) const {
    return stringFormat("binary property list with a malformed object %llu",
                        static_cast<unsigned long long>(id));
  }

  std::string push(uint64_t id, const Object& object, std::vector<Frame>& stack) {
    if (static_cast<int>(stack.size()) >= limits_.maxDepth) {
      return stringFormat("arrays and dicts nested deeper than %d", limits_.maxDepth);
    }
    // Every distinct container appears at least once in the copied tree.
    if (memo_.size() >= limits_.maxNodes) {
      return stringFormat("more than %zu nodes", limits_.maxNodes);
    }
    memo_[id] = Summary{};
    stack.push_back(Frame{id, object, 0, Summary{0, 1, 0, false}});
    return std::string();
  }

  std::string walk() {
    Object root;
    if (!read(root_, root)) return malformed(root_);
    if (!root.isContainer) return tooLarge(Summary{0, 1, root.payloadBytes, true});

    std::vector<Frame> stack;
    std::string problem = push(root_, root, stack);
    while (problem.empty() && !stack.empty()) {
      Frame& frame = stack.back();
      if (frame.nextRef == frame.object.refCount) {
        Summary done = frame.summary;
        done.depth += 1;
        done.finished = true;
        memo_[frame.id] = done;
        stack.pop_back();
        problem = tooLarge(done);
        if (!stack.empty()) absorb(stack.back().summary, done);
        continue;
      }

      const bool isKey = frame.nextRef < frame.object.keyCount;
      const uint64_t child = refAt(frame.object, frame.nextRef++);
      if (child >= objectCount_) return "binary property list with a reference out of range";
      if (isKey) {
        Object key;
        if (!read(child, key)) return malformed(child);
        if (!isUsableKey(key)) {
          return "binary property list with a dict key that is not text or holds a NUL";
        }
        absorb(frame.summary, Summary{0, 1, key.payloadBytes, true});
        continue;
      }
      const auto known = memo_.find(child);
      if (known != memo_.end()) {
        if (!known->second.finished) return "binary property list with a cycle";
        absorb(frame.summary, known->second);
        continue;
      }
      Object object;
      if (!read(child, object)) return malformed(child);
      if (object.isContainer) {
        problem = push(child, object, stack);  // may move the stack: `frame` is stale after
      } else {
        absorb(frame.summary, Summary{0, 1, object.payloadBytes, true});
      }
    }
    return problem;
  }

  const unsigned char* data_;
  uint64_t size_;
  Limits limits_;
  uint64_t offsetWidth_ = 0;
  uint64_t refWidth_ = 0;
  uint64_t objectCount_ = 0;
  uint64_t root_ = 0;
  uint64_t tableStart_ = 0;
  std::unordered_map<uint64_t, Summary> memo_;  // containers only
};

}  // namespace

std::string checkBinary(const std::string& bytes, const Limits& limits) {
  return BinaryGraph(bytes, limits).check();
}

}  // namespace plist_shape
}  // namespace engine
