#pragma once
// Checks that run over the raw bytes of a property list before libplist parses it, so
// that nothing libplist builds can be deeper or larger than the limits. Internal to the
// files module.
//
// Each returns an empty string when the document fits, else a short reason for the log.
// They over-estimate rather than under-estimate: a document they pass may still be
// malformed (libplist then refuses it), but libplist never builds, even partially, a tree
// deeper than maxDepth or with more than maxNodes nodes.

#include <cstddef>
#include <string>

namespace engine {
namespace plist_shape {

struct Limits {
  int maxDepth;          // nested arrays and dicts
  std::size_t maxNodes;  // keys included
  std::size_t maxBytes;  // string and data bytes; XML cannot hold more than its own size
};

std::string checkXml(const std::string& bytes, const Limits& limits);

// bytes must start with the "bplist00" magic. Also refuses dict keys that are not text or
// hold a NUL: libplist asserts on those instead of failing.
std::string checkBinary(const std::string& bytes, const Limits& limits);

}  // namespace plist_shape
}  // namespace engine
