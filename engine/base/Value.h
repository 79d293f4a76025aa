#pragma once
// A loosely typed value: what property lists hold and what the event trace writes.
// Dictionaries keep their insertion order, so traces and round trips stay stable.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueArray = std::vector<Value>;
using ValueDict = std::vector<std::pair<std::string, Value>>;

class Value {
 public:
  enum class Type { Null, Bool, Int, Real, String, Array, Dict };

  Value() = default;
  Value(bool b) : data_(b) {}
  Value(int i) : data_(static_cast<int64_t>(i)) {}
  Value(int64_t i) : data_(i) {}
  Value(double d) : data_(d) {}
  Value(const char* s) : data_(std::string(s ? s : "")) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(ValueArray a) : data_(std::move(a)) {}
  Value(ValueDict d) : data_(std::move(d)) {}

  Type type() const { return static_cast<Type>(data_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isArray() const { return type() == Type::Array; }
  bool isDict() const { return type() == Type::Dict; }
  bool isString() const { return type() == Type::String; }
  bool isNumber() const { return type() == Type::Int || type() == Type::Real; }

  // Conversions never fail: a value of another type gives the fallback.
  bool asBool(bool fallback = false) const;
  int64_t asInt(int64_t fallback = 0) const;
  double asReal(double fallback = 0.0) const;
  std::string asString(const std::string& fallback = std::string()) const;

  // Empty containers for values of another type.
  const ValueArray& asArray() const;
  const ValueDict& asDict() const;
  ValueArray& mutableArray();  // turns a non-array into an empty array first
  ValueDict& mutableDict();    // turns a non-dict into an empty dict first

  // Dictionary look-up; a null value when the key is absent or this is no dictionary.
  const Value& operator[](const std::string& key) const;
  bool has(const std::string& key) const;
  void set(const std::string& key, Value value);

  bool operator==(const Value& other) const { return data_ == other.data_; }
  bool operator!=(const Value& other) const { return !(*this == other); }

  static const Value& null();

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, ValueArray, ValueDict> data_;
};

}  // namespace engine
