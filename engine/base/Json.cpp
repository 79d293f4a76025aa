#include "engine/base/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

// The shortest text that reads back as the same double, as std::to_chars writes it: the fewest
// significant digits that read back exactly, written fixed or with an exponent, whichever is
// shorter (fixed on a tie). Written out because not every C++ library has to_chars for doubles
// (Emscripten's has not), and traces must read the same on every platform. The game never
// changes the C locale, so the decimal point is a point.
//
// printf rounds to the nearest text of a given length; next to a power of two the doubles are
// spaced unevenly, and there that text can read back as the neighbour while the text one step
// away reads back right, so both steps are tried as well.
struct DecimalDigits {
  bool negative = false;
  std::string digits;  // no leading zero; the value is d.ddd x 10^exponent
  int exponent = 0;

  std::string scientific() const {
    std::string out = negative ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    const std::string power = std::to_string(std::abs(exponent));
    return out + (exponent < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;
  }

  // A whole number is written with all its digits, exactly, as "%.0f" does.
  std::string fixed(double d) const {
    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) {
      char whole[320];  // the largest double has 309 digits
      std::snprintf(whole, sizeof whole, "%.0f", d);
      return whole;
    }
    if (exponent >= 0)
      return out + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    return out + "0." + std::string(-exponent - 1, '0') + digits;
  }

  double value() const { return std::strtod(scientific().c_str(), nullptr); }
};

// printf's "%.*e" text read back into digits.
DecimalDigits printfDigits(double d, int count) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", count - 1, d);
  DecimalDigits out;
  const char* c = text;
  if (*c == '-') {
    out.negative = true;
    ++c;
  }
  for (; *c != 'e'; ++c) {
    if (*c != '.') out.digits += *c;
  }
  out.exponent = std::atoi(c + 1);
  return out;
}

// One unit of the last digit up or down, trailing zeros dropped.
DecimalDigits stepped(DecimalDigits from, int step) {
  const int count = static_cast<int>(from.digits.size());
  const long long moved = std::stoll(from.digits) + step;
  if (moved <= 0) return from;
  std::string digits = std::to_string(moved);
  from.exponent += static_cast<int>(digits.size()) - count;
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  from.digits = digits;
  return from;
}

std::string shortestRoundTrip(double d) {
  DecimalDigits found = printfDigits(d, 17);
  for (int count = 1; count <= 16; ++count) {
    const DecimalDigits nearest = printfDigits(d, count);
    if (nearest.value() == d) {
      found = nearest;
      break;
    }
    const DecimalDigits up = stepped(nearest, 1);
    const DecimalDigits down = stepped(nearest, -1);
    if (up.value() == d || down.value() == d) {
      found = up.value() == d ? up : down;
      break;
    }
  }
  while (found.digits.size() > 1 && found.digits.back() == '0')
    found.digits.pop_back();
  const std::string fixed = found.fixed(d);
  const std::string scientific = found.scientific();
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

void appendJsonString(std::string& out, const std::string& text) {
  out.push_back('"');
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

void appendJson(std::string& out, const Value& value) {
  switch (value.type()) {
    case Value::Type::Null:
      out += "null";
      break;
    case Value::Type::Bool:
      out += value.asBool() ? "true" : "false";
      break;
    case Value::Type::Int:
      out += std::to_string(value.asInt());
      break;
    case Value::Type::Real: {
      const double d = value.asReal();
      if (!std::isfinite(d)) {
        out += "null";  // JSON has no infinities
        break;
      }
      out += shortestRoundTrip(d);
      break;
    }
    case Value::Type::String:
      appendJsonString(out, value.asString());
      break;
    case Value::Type::Array: {
      out.push_back('[');
      bool first = true;
      for (const Value& item : value.asArray()) {
        if (!first) out.push_back(',');
        first = false;
        appendJson(out, item);
      }
      out.push_back(']');
      break;
    }
    case Value::Type::Dict: {
      out.push_back('{');
      bool first = true;
      for (const auto& entry : value.asDict()) {
        if (!first) out.push_back(',');
        first = false;
        appendJsonString(out, entry.first);
        out.push_back(':');
        appendJson(out, entry.second);
      }
      out.push_back('}');
      break;
    }
  }
}

std::string toJson(const Value& value) {
  std::string out;
  appendJson(out, value);
  return out;
}

}  // namespace engine
