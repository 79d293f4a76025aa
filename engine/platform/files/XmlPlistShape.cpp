#include <string_view>

#include "engine/base/StringFormat.h"
#include "engine/platform/files/PropertyListShape.h"

// libplist's XML reader keeps its open elements in a list of its own, but frees a tree
// (complete, or partial after an error) recursively, so an unclosed run of a million
// <array> tags overflows the stack inside libplist. This scan bounds the depth libplist
// can reach without re-implementing its parser.
//
// The scan cuts the text into tags from '<' to the next '>'. Where libplist reads a tag
// the same way (a plain tag with balanced double quotes, "<?...?>" and a DOCTYPE without
// an internal subset, all with balanced quotes), the two stay in step, and comments and
// CDATA sections are skipped exactly as libplist skips them. After the first tag that
// libplist might read further than the scan does (an odd quote, "<?" not ending in "?>",
// a DOCTYPE with "[", any other "<!"), libplist may be inside something the scan takes
// for markup, so from there the scan counts every opening tag it sees and trusts no
// closing tag: its depth can then only run ahead of libplist's. Every tag libplist
// starts also starts one of the scan's tags, because libplist never ends a tag before
// the first '>'.

namespace engine {
namespace plist_shape {
namespace {

constexpr std::string_view::size_type kNone = std::string_view::npos;

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool opensContainer(std::string_view tag) {
  return startsWith(tag, "<array") || startsWith(tag, "<dict");
}

bool closesContainer(std::string_view tag) {
  return startsWith(tag, "</array") || startsWith(tag, "</dict");
}

// True when libplist ends this tag at the same '>' as the scan does.
bool readInStep(std::string_view tag) {
  std::size_t quotes = 0;
  for (char c : tag) {
    if (c == '"') ++quotes;
  }
  if (quotes % 2 != 0) return false;
  if (startsWith(tag, "<?")) return endsWith(tag, "?>");
  if (startsWith(tag, "<!")) return startsWith(tag, "<!DOCTYPE") && tag.find('[') == kNone;
  return true;
}

}  // namespace

std::string checkXml(const std::string& bytes, const Limits& limits) {
  const std::string_view text(bytes);
  bool inStep = true;
  int depth = 0;
  std::size_t nodes = 0;
  std::size_t pos = 0;
  while ((pos = text.find('<', pos)) != kNone) {
    const std::string_view rest = text.substr(pos);
    if (inStep && (startsWith(rest, "<!--") || startsWith(rest, "<![CDATA["))) {
      const bool comment = startsWith(rest, "<!--");
      const std::size_t end = text.find(comment ? "-->" : "]]>", pos + (comment ? 4 : 9));
      // libplist stops with an error at an unterminated comment or section.
      if (end == kNone) break;
      pos = end + 3;
      continue;
    }

    const std::size_t close = text.find('>', pos + 1);
    const std::string_view tag = text.substr(pos, close == kNone ? kNone : close + 1 - pos);
    if (inStep && !readInStep(tag)) inStep = false;

    if (startsWith(tag, "<!") || startsWith(tag, "<?")) {
      // Prolog, doctype, processing instruction: no node.
    } else if (startsWith(tag, "</")) {
      if (inStep && depth > 0 && closesContainer(tag)) --depth;
    } else if (!startsWith(tag, "<plist")) {  // the wrapper is no node
      if (++nodes > limits.maxNodes) {
        return stringFormat("more than %zu elements", limits.maxNodes);
      }
      const bool selfClosing =
          close != kNone && endsWith(tag, "/>") && (inStep || tag.find('"') == kNone);
      if (opensContainer(tag) && !selfClosing && ++depth > limits.maxDepth) {
        return stringFormat("arrays and dicts nested deeper than %d", limits.maxDepth);
      }
    }

    if (close == kNone) break;  // libplist stops at end of input inside a tag
    pos = close + 1;
  }
  return std::string();
}

}  // namespace plist_shape
}  // namespace engine
