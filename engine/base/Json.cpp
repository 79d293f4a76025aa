#include "engine/base/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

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
      char buffer[32];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
      out.append(buffer, result.ptr);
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
