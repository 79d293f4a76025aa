#pragma once
// Property lists (XML and binary, through libplist) to and from engine::Value.
//
// What a document becomes:
//   dict -> Dict (file order kept; a key given twice keeps its last value)
//   array -> Array, string -> String (UTF-8 bytes exactly as stored, never normalised),
//   integer -> Int, real -> Real, true/false -> Bool,
//   date -> String in ISO 8601 UTC ("2001-01-01T00:00:00Z"), the form XML files show,
//   data -> String holding the base64 text, the form XML files show,
//   UID (keyed archives only) -> Int.
// Dates and data come back as strings, so writing a parsed value out again turns them into
// <string> elements; the game stores neither.
//
// Text must be UTF-8: a document with other bytes in a string or key is refused, and
// nothing is written for a value holding such text. Written strings end at a NUL.
//
// Integers: libplist keeps 64 bits and no sign, so they are read as two's complement int64.
// Every int64 survives a round trip; a file value above INT64_MAX comes back negative.

#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// Anything beyond these is refused before libplist sees it: libplist frees and converts
// recursively (a deep document overflows the stack) and expands shared binary objects
// into copies (a few hundred bytes can ask for billions of nodes).
struct PropertyListLimits {
  // The document, and the strings and data in it once shared binary objects are copied.
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
  static constexpr int kMaxDepth = 256;                           // nested arrays and dicts
  static constexpr std::size_t kMaxNodes = std::size_t{1} << 20;  // keys included
};

// The root of an XML or binary property list; a null Value and one log line (naming
// `origin` when given) for anything that is not a well-formed document within the limits.
Value parsePropertyList(const std::string& bytes, const std::string& origin = std::string());

// A complete XML document. Null values inside arrays and dicts are left out (a property
// list has no null); a null root gives an empty string.
std::string toXmlPropertyList(const Value& root);

// The same as a binary (bplist00) document.
std::string toBinaryPropertyList(const Value& root);

}  // namespace engine
