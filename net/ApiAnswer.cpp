/*
 * Reads single members out of a JSON answer without throwing on malformed text. A version goes
 * through two steps, first to text by memberText and then to a number by leadingInteger, so a
 * number and a string holding digits are read alike. The uuid skips the text step because there
 * the JSON type matters.
 */
#include "net/ApiAnswer.h"

#include <cctype>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/base/StringFormat.h"

namespace api_answer {
namespace {

using nlohmann::json;

// Parses without exceptions; nothing unless the top level is an object.
std::optional<json> parseObject(const std::string& body) {
  // The false turns exceptions off: bad JSON comes back as a discarded value, which the next line
  // tests.
  json parsed = json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

std::string valueText(const json& value) {
  switch (value.type()) {
    case json::value_t::string:
      return value.get_ref<const std::string&>();
    // Integers are written from their own digits: going through a double would round
    // anything beyond 2^53.
    case json::value_t::number_integer:
      // The added zeros match what %f prints for a float, so 2 and 2.0 give the same text.
      return std::to_string(value.get<int64_t>()) + ".000000";
    case json::value_t::number_unsigned:
      return std::to_string(value.get<uint64_t>()) + ".000000";
    case json::value_t::number_float:
      return engine::stringFormat("%f", value.get<double>());
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case json::value_t::array:
      return "array";
    case json::value_t::object:
      return "object";
    default:
      return "null";
  }
}

}  // namespace

std::optional<std::string> memberText(const std::string& body, const std::string& member) {
  const std::optional<json> object = parseObject(body);
  if (!object) return std::nullopt;
  const auto found = object->find(member);
  return found == object->end() ? std::string("null") : valueText(*found);
}

int leadingInteger(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
    ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  // One past INT_MAX is enough to know the value is out of range either way.
  constexpr long long kCap = static_cast<long long>(INT_MAX) + 1;
  long long magnitude = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    // Growth stops at the cap, so the product stays far within long long however many digits
    // follow.
    if (magnitude < kCap) magnitude = magnitude * 10 + (text[at] - '0');
  }
  if (magnitude > kCap) magnitude = kCap;
  // The cap is 2147483648, so its negative is exactly INT_MIN, while the positive side is cut to
  // INT_MAX below.
  if (negative) return static_cast<int>(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

std::optional<int> versionOf(const std::string& body) {
  const std::optional<std::string> text = memberText(body, "version");
  if (!text) return std::nullopt;
  // The number 2 arrives as "2.000000" and reading stops at the point, giving 2. A missing member
  // arrives as "null" and gives 0, which is a version and not an ignored answer.
  return leadingInteger(*text);
}

std::optional<std::string> uuidOf(const std::string& body) {
  const std::optional<json> object = parseObject(body);
  if (!object) return std::nullopt;
  const auto found = object->find("uuid");
  if (found == object->end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace api_answer
