/*
 * Writes a Value as XML or binary by building a libplist tree and having libplist serialise it.
 * Both writers go through writableTree, which checks all text before the first node is made, so a
 * refused value leaves no half-built tree behind. An empty string is the one sign of failure,
 * whether from bad text, a null root or libplist returning no buffer.
 */
#include <plist/plist.h>

#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/files/PlistHandle.h"
#include "engine/platform/files/PropertyList.h"
#include "engine/platform/files/Utf8.h"

namespace engine {
namespace {

constexpr const char* kTag = "PropertyList";

// libplist's binary writer turns text into UTF-16 and writes a document no reader
// accepts when the text is not UTF-8, so nothing is written then.
bool textIsValid(const Value& value) {
  switch (value.type()) {
    case Value::Type::String: {
      // Held in a local so that data() and size() refer to one string that outlives the check.
      const std::string text = value.asString();
      return isValidUtf8(text.data(), text.size());
    }
    case Value::Type::Array:
      for (const Value& item : value.asArray()) {
        if (!textIsValid(item)) return false;
      }
      return true;
    case Value::Type::Dict:
      for (const auto& entry : value.asDict()) {
        if (!isValidUtf8(entry.first.data(), entry.first.size()) || !textIsValid(entry.second)) {
          return false;
        }
      }
      return true;
    default:
      return true;
  }
}

// A null Value has no plist form and gives nullptr; containers leave it out.
plist_t toNode(const Value& value) {
  switch (value.type()) {
    case Value::Type::Null:
      return nullptr;
    case Value::Type::Bool:
      return plist_new_bool(value.asBool() ? 1 : 0);
    case Value::Type::Int:
      // libplist takes the bits as unsigned: -1 is stored as 2^64 - 1, and the parser's cast to
      // int64_t turns it back.
      return plist_new_uint(static_cast<uint64_t>(value.asInt()));
    case Value::Type::Real:
      return plist_new_real(value.asReal());
    case Value::Type::String:
      return plist_new_string(value.asString().c_str());
    case Value::Type::Array: {
      plist_t array = plist_new_array();
      for (const Value& item : value.asArray()) {
        // Appending hands the child over to the array, so freeing the top node later frees
        // everything below it.
        if (plist_t child = toNode(item)) plist_array_append_item(array, child);
      }
      return array;
    }
    case Value::Type::Dict: {
      plist_t dict = plist_new_dict();
      for (const auto& entry : value.asDict()) {
        // A null entry loses its key too: {a: null, b: 1} is written with b alone. Setting a key
        // that is already there replaces its value.
        if (plist_t child = toNode(entry.second)) {
          plist_dict_set_item(dict, entry.first.c_str(), child);
        }
      }
      return dict;
    }
  }
  // A type that no case handles is treated like null and left out.
  return nullptr;
}

// A null handle has two causes: refused text, which is logged here, and a null root, which is not.
PlistHandle writableTree(const Value& root) {
  if (!textIsValid(root)) {
    ENGINE_LOGE(kTag, "not written: text that is not UTF-8");
    return nullptr;
  }
  return PlistHandle(toNode(root));
}

}  // namespace

// libplist's writers only fill outputs that start out null.
std::string toXmlPropertyList(const Value& root) {
  const PlistHandle tree = writableTree(root);
  if (!tree) return std::string();
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(tree.get(), &xml, &length);
  if (!xml) {
    ENGINE_LOGE(kTag, "could not write an XML property list");
    return std::string();
  }
  std::string text(xml, length);
  plist_to_xml_free(xml);
  return text;
}

std::string toBinaryPropertyList(const Value& root) {
  const PlistHandle tree = writableTree(root);
  if (!tree) return std::string();
  char* bin = nullptr;
  uint32_t length = 0;
  plist_to_bin(tree.get(), &bin, &length);
  if (!bin) {
    ENGINE_LOGE(kTag, "could not write a binary property list");
    return std::string();
  }
  // The length is needed because binary output contains NUL bytes. The copy comes first, then the
  // buffer goes back through libplist's own free function.
  std::string bytes(bin, length);
  plist_to_bin_free(bin);
  return bytes;
}

}  // namespace engine
