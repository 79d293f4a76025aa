/*
 * Turns property list bytes into a Value in three stages: checks on size and shape, libplist's
 * parse, then a recursive walk that copies the tree. The order matters, because neither libplist's
 * tree nor the walk has a depth bound of its own and both rely on the shape check having passed.
 * Text that is not UTF-8 does not stop the walk; it sets a flag in ValueReader, and
 * parsePropertyList then discards the whole result.
 */
#include "engine/platform/files/PropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"
#include "engine/platform/files/PlistHandle.h"
#include "engine/platform/files/PropertyListShape.h"
#include "engine/platform/files/Utf8.h"

namespace engine {
namespace {

constexpr const char* kTag = "PropertyList";
constexpr char kBinaryMagic[] = "bplist00";
// sizeof counts the closing NUL, which is not part of the magic, so 8 bytes are compared.
constexpr std::size_t kBinaryMagicSize = sizeof(kBinaryMagic) - 1;

// Plist dates count seconds from 2001-01-01; this is that instant in Unix time.
constexpr int64_t kPlistEpochInUnixTime = 978307200;

// 86400 gives "2001-01-02T00:00:00Z" and -1 gives "2000-12-31T23:59:59Z". The sum is made in 64
// bits because the largest input brings it to 3125790847, beyond int32_t. A failed conversion
// gives an empty string.
std::string isoDate(int32_t secondsSincePlistEpoch) {
  const std::time_t when = static_cast<std::time_t>(kPlistEpochInUnixTime + secondsSincePlistEpoch);
  std::tm parts{};
  if (!gmtime_r(&when, &parts)) return std::string();
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return std::string(text, length);
}

// Three input bytes become four characters. In a short last group the absent bytes count as zero
// bits and '=' fills their places: the single byte 0x4D makes the group 0x4D0000, whose first two
// indexes are 19 and 16, giving "TQ==".
std::string base64(const char* bytes, uint64_t length) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((length + 2) / 3 * 4);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes);
  for (uint64_t i = 0; i < length; i += 3) {
    const uint64_t left = length - i;
    const uint32_t group = (uint32_t{in[i]} << 16) | (left > 1 ? uint32_t{in[i + 1]} << 8 : 0) |
                           (left > 2 ? uint32_t{in[i + 2]} : 0);
    text.push_back(kAlphabet[(group >> 18) & 0x3F]);
    text.push_back(kAlphabet[(group >> 12) & 0x3F]);
    text.push_back(left > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=');
    text.push_back(left > 2 ? kAlphabet[group & 0x3F] : '=');
  }
  return text;
}

// libplist's getters leave their output untouched on a node of another type, so every
// branch reads only the type it switched on. Recursion is bounded by the shape checks.
//
// libplist passes string bytes through unchecked (an XML file saved as GBK, a binary
// "ASCII" string with high bytes), and its binary writer cannot encode what is not
// UTF-8; such a document is refused rather than shown as garbage.
class ValueReader {
 public:
  // The result owns all its data, so the tree can be freed as soon as the outermost call returns.
  // Nodes are only borrowed from the tree here.
  Value read(plist_t node) {
    switch (plist_get_node_type(node)) {
      case PLIST_BOOLEAN: {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return Value(flag != 0);
      }
      case PLIST_UINT: {
        uint64_t bits = 0;
        plist_get_uint_val(node, &bits);
        // The same 64 bits seen as signed: all ones reads as -1, and the writer's cast back to
        // uint64_t restores them.
        return Value(static_cast<int64_t>(bits));
      }
      case PLIST_REAL: {
        double number = 0.0;
        plist_get_real_val(node, &number);
        return Value(number);
      }
      case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return Value(text ? checkedText(std::string(text, length)) : std::string());
      }
      case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // The fraction is dropped, as the text form holds whole seconds.
        return Value(isoDate(seconds));
      }
      case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return Value(bytes ? base64(bytes, length) : std::string());
      }
      case PLIST_UID: {
        uint64_t id = 0;
        plist_get_uid_val(node, &id);
        return Value(static_cast<int64_t>(id));
      }
      case PLIST_ARRAY:
        return readArray(node);
      case PLIST_DICT:
        return readDict(node);
      default:
        // A node type without a counterpart becomes null but still takes its place in an array, so
        // later items keep their indexes.
        return Value();
    }
  }

  bool textIsValid() const { return textIsValid_; }

 private:
  // Returns the text unchanged and only ever clears the flag, so one bad string or key anywhere
  // marks the whole document. Nothing sets the flag back, so a reader serves a single document.
  std::string checkedText(std::string text) {
    if (!isValidUtf8(text.data(), text.size())) textIsValid_ = false;
    return text;
  }

  Value readArray(plist_t node) {
    const uint32_t count = plist_array_get_size(node);
    ValueArray items;
    items.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
      items.push_back(read(plist_array_get_item(node, i)));
    return Value(std::move(items));
  }

  // libplist merges a repeated key in XML but keeps both in binary; either way the key
  // keeps its first place and its last value.
  Value readDict(plist_t node) {
    const uint32_t size = plist_dict_get_size(node);
    ValueDict entries;
    entries.reserve(size);
    // Maps each key to its index in entries, so a repeat is found without a scan. Reading a=1,
    // b=2, a=3 gives a=3, b=2.
    std::unordered_map<std::string, std::size_t> slots;
    slots.reserve(size);
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    while (iter) {
      char* key = nullptr;
      plist_t item = nullptr;
      plist_dict_next_item(node, iter, &key, &item);
      std::string name = checkedText(key ? key : "");
      // The key is a heap copy that belongs to the caller, unlike the item, which stays with the
      // tree. A null item marks the end of the dict.
      std::free(key);
      if (!item) break;
      // entries.size() is the index the new pair is about to get. The map keeps its own copy of
      // name, which leaves the original free to be moved into entries.
      const auto slot = slots.emplace(name, entries.size());
      if (slot.second) {
        entries.emplace_back(std::move(name), read(item));
      } else {
        entries[slot.first->second].second = read(item);
      }
    }
    std::free(iter);
    return Value(std::move(entries));
  }

  bool textIsValid_ = true;
};

}  // namespace

Value parsePropertyList(const std::string& bytes, const std::string& origin) {
  const char* where = origin.empty() ? "property list" : origin.c_str();
  if (bytes.empty()) {
    ENGINE_LOGW(kTag, "%s: empty", where);
    return Value();
  }
  if (bytes.size() > PropertyListLimits::kMaxBytes) {
    ENGINE_LOGW(kTag, "%s: %zu bytes, more than the %zu allowed", where, bytes.size(),
                PropertyListLimits::kMaxBytes);
    return Value();
  }

  // Whatever lacks the magic goes down the XML path, input shorter than 8 bytes included, since a
  // shorter string never compares equal.
  const bool binary = bytes.compare(0, kBinaryMagicSize, kBinaryMagic) == 0;
  const plist_shape::Limits limits{PropertyListLimits::kMaxDepth, PropertyListLimits::kMaxNodes,
                                   PropertyListLimits::kMaxBytes};
  const std::string problem =
      binary ? plist_shape::checkBinary(bytes, limits) : plist_shape::checkXml(bytes, limits);
  if (!problem.empty()) {
    ENGINE_LOGW(kTag, "%s: refused, %s", where, problem.c_str());
    return Value();
  }

  // The size check above keeps the length within libplist's 32 bits.
  const auto length = static_cast<uint32_t>(bytes.size());
  plist_t root = nullptr;
  if (binary) {
    plist_from_bin(bytes.data(), length, &root);
  } else {
    plist_from_xml(bytes.data(), length, &root);
  }
  // Takes ownership before the null test, so every return below frees the tree; unique_ptr does
  // not call its deleter for null.
  const PlistHandle owner(root);
  if (!root) {
    ENGINE_LOGW(kTag, "%s: malformed %s property list", where, binary ? "binary" : "XML");
    return Value();
  }

  ValueReader reader;
  Value value = reader.read(root);
  if (!reader.textIsValid()) {
    ENGINE_LOGW(kTag, "%s: refused, text that is not UTF-8", where);
    return Value();
  }
  return value;
}

}  // namespace engine
