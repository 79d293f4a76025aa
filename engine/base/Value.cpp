/*
 * Converts, looks up and edits the variant behind a loosely typed value. Reads leave the value as
 * it is and answer a mismatch with the fallback, a shared empty container or the shared null, so
 * look-ups can be chained through absent keys. Writers instead replace a value of the wrong type
 * with an empty container.
 */
#include "engine/base/Value.h"

#include <cstdlib>

namespace engine {

const Value& Value::null() {
  // One static object, so that look-ups can return a reference even when nothing was found.
  static const Value nullValue;
  return nullValue;
}

bool Value::asBool(bool fallback) const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(data_);
    case Type::Int:
      return std::get<int64_t>(data_) != 0;
    case Type::Real:
      return std::get<double>(data_) != 0.0;
    case Type::String: {
      const std::string& s = std::get<std::string>(data_);
      if (s == "true" || s == "YES" || s == "yes" || s == "1") return true;
      if (s == "false" || s == "NO" || s == "no" || s == "0") return false;
      // Matching is exact and case-sensitive: "True" or "2" gives the fallback.
      return fallback;
    }
    default:
      return fallback;
  }
}

int64_t Value::asInt(int64_t fallback) const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(data_) ? 1 : 0;
    case Type::Int:
      return std::get<int64_t>(data_);
    case Type::Real:
      // Drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
      return static_cast<int64_t>(std::get<double>(data_));
    case Type::String: {
      const std::string& s = std::get<std::string>(data_);
      char* end = nullptr;
      const long long parsed = std::strtoll(s.c_str(), &end, 10);
      // The whole string must be a number: "12" gives 12, while "12px" and an empty string give
      // the fallback.
      return (end != s.c_str() && *end == '\0') ? parsed : fallback;
    }
    default:
      return fallback;
  }
}

double Value::asReal(double fallback) const {
  switch (type()) {
    case Type::Int:
      return static_cast<double>(std::get<int64_t>(data_));
    case Type::Real:
      return std::get<double>(data_);
    case Type::String: {
      const std::string& s = std::get<std::string>(data_);
      char* end = nullptr;
      const double parsed = std::strtod(s.c_str(), &end);
      return (end != s.c_str() && *end == '\0') ? parsed : fallback;
    }
    default:
      return fallback;
  }
}

std::string Value::asString(const std::string& fallback) const {
  switch (type()) {
    case Type::String:
      return std::get<std::string>(data_);
    case Type::Int:
      return std::to_string(std::get<int64_t>(data_));
    case Type::Bool:
      return std::get<bool>(data_) ? "true" : "false";
    default:
      return fallback;
  }
}

const ValueArray& Value::asArray() const {
  static const ValueArray empty;
  return type() == Type::Array ? std::get<ValueArray>(data_) : empty;
}

const ValueDict& Value::asDict() const {
  static const ValueDict empty;
  return type() == Type::Dict ? std::get<ValueDict>(data_) : empty;
}

ValueArray& Value::mutableArray() {
  // Whatever the value held before is discarded here; an existing array is kept untouched.
  if (type() != Type::Array) data_ = ValueArray();
  return std::get<ValueArray>(data_);
}

ValueDict& Value::mutableDict() {
  if (type() != Type::Dict) data_ = ValueDict();
  return std::get<ValueDict>(data_);
}

const Value& Value::operator[](const std::string& key) const {
  // A linear search in insertion order, so the first of any duplicate keys wins.
  for (const auto& entry : asDict()) {
    if (entry.first == key) return entry.second;
  }
  return null();
}

bool Value::has(const std::string& key) const {
  for (const auto& entry : asDict()) {
    if (entry.first == key) return true;
  }
  return false;
}

void Value::set(const std::string& key, Value value) {
  ValueDict& dict = mutableDict();
  for (auto& entry : dict) {
    if (entry.first == key) {
      // Overwriting in place keeps the key's position; only a new key goes to the end.
      entry.second = std::move(value);
      return;
    }
  }
  dict.emplace_back(key, std::move(value));
}

}  // namespace engine
