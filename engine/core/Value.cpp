/*
 * Stores one value of a tagged type and converts it on request. The type tag decides which member
 * counts; vectors and maps live in separately owned storage. The as... methods do not fail: a type
 * that cannot be converted yields false, zero, an empty string or an empty container. Copies are
 * deep, so changing one value never affects another.
 */
#include "engine/core/Value.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

// One shared empty object lets asValueVector return a reference even when no vector is held.
const ValueVector& emptyVector() {
  static const ValueVector empty;
  return empty;
}

const ValueMap& emptyMap() {
  static const ValueMap empty;
  return empty;
}

}  // namespace

Value::Value() = default;
Value::Value(bool b) : type(Type::Bool), boolValue(b) {}
Value::Value(int64_t i) : type(Type::Integer), intValue(i) {}
// Without this overload, a plain int would be ambiguous between bool, int64_t and double.
Value::Value(int i) : type(Type::Integer), intValue(i) {}
Value::Value(double d) : type(Type::Real), realValue(d) {}
Value::Value(std::string s) : type(Type::String), stringValue(std::move(s)) {}
// A null pointer becomes an empty string; the type is still String, not Null.
Value::Value(const char* s) : type(Type::String), stringValue(s ? s : "") {}
Value::Value(ValueVector v)
    : type(Type::Vector), vectorValue(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap m) : type(Type::Map), mapValue(std::make_unique<ValueMap>(std::move(m))) {}

Value::Value(const Value& other)
    : type(other.type),
      boolValue(other.boolValue),
      intValue(other.intValue),
      realValue(other.realValue),
      stringValue(other.stringValue) {
  // Copies the whole container, and through its elements every nested one.
  if (other.vectorValue) vectorValue = std::make_unique<ValueVector>(*other.vectorValue);
  if (other.mapValue) mapValue = std::make_unique<ValueMap>(*other.mapValue);
}

// A moved-from vector or map keeps its type but loses its storage; the container accessors then
// return the shared empty one.
Value::Value(Value&& other) noexcept = default;

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // Copying first allows other to be an element inside this value's own container, which the
    // assignment destroys. It also leaves this value intact if the copy throws.
    Value copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

bool Value::asBool() const {
  switch (type) {
    case Type::Bool:
      return boolValue;
    case Type::Integer:
      return intValue != 0;
    case Type::Real:
      return realValue != 0.0;
    case Type::String:
      // Text other than "true" counts only by its leading integer, so "2" is true but "yes" and
      // "0.5" are false, although the real 0.5 is true.
      return stringValue == "true" || asInt64() != 0;
    default:
      return false;
  }
}

// 3000000000 becomes 2147483647.
int Value::asInt() const {
  // Saturated like the reals: a large number must not wrap into a small, plausible one.
  return static_cast<int>(std::clamp<int64_t>(asInt64(), INT_MIN, INT_MAX));
}

int64_t Value::asInt64() const {
  switch (type) {
    case Type::Bool:
      return boolValue ? 1 : 0;
    case Type::Integer:
      return intValue;
    // NaN is the only real that differs from itself; it becomes 0.
    case Type::Real: {
      // Out-of-range reals would be undefined to convert; clamp them.
      if (!(realValue == realValue)) return 0;
      // The limit sits slightly below 2^63, about 9.223e18, so the cast further down stays in
      // range. Reals between the two saturate as well.
      if (realValue >= 9.2e18) return INT64_MAX;
      if (realValue <= -9.2e18) return INT64_MIN;
      // Drops the fraction towards zero: -2.9 becomes -2.
      return static_cast<int64_t>(realValue);
    }
    case Type::String:
      // Reads leading digits and ignores the rest: "12px" gives 12, "abc" gives 0. Numbers too
      // large for 64 bits saturate.
      return std::strtoll(stringValue.c_str(), nullptr, 10);
    default:
      return 0;
  }
}

double Value::asDouble() const {
  switch (type) {
    case Type::Bool:
      return boolValue ? 1.0 : 0.0;
    case Type::Integer:
      return static_cast<double>(intValue);
    case Type::Real:
      return realValue;
    case Type::String:
      return std::strtod(stringValue.c_str(), nullptr);
    default:
      return 0.0;
  }
}

float Value::asFloat() const {
  return static_cast<float>(asDouble());
}

std::string Value::asString() const {
  switch (type) {
    case Type::Bool:
      return boolValue ? "true" : "false";
    case Type::Integer:
      return std::to_string(intValue);
    case Type::Real: {
      char buffer[64];
      // 17 significant digits are enough to read the same double back, at the price of 0.1
      // appearing as 0.10000000000000001.
      std::snprintf(buffer, sizeof buffer, "%.17g", realValue);
      return buffer;
    }
    case Type::String:
      return stringValue;
    default:
      return "";
  }
}

const ValueVector& Value::asValueVector() const {
  return vectorValue ? *vectorValue : emptyVector();
}

const ValueMap& Value::asValueMap() const {
  return mapValue ? *mapValue : emptyMap();
}

bool Value::operator==(const Value& other) const {
  // No conversion takes place: Integer 1 and Real 1.0 are unequal.
  if (type != other.type) return false;
  switch (type) {
    case Type::Null:
      return true;
    case Type::Bool:
      return boolValue == other.boolValue;
    case Type::Integer:
      return intValue == other.intValue;
    case Type::Real:
      return realValue == other.realValue;
    case Type::String:
      return stringValue == other.stringValue;
    case Type::Vector:
      // Going through the accessor also covers a moved-from value, whose pointer is null. Elements
      // are compared in turn, so nesting is followed to the end.
      return asValueVector() == other.asValueVector();
    case Type::Map:
      return asValueMap() == other.asValueMap();
  }
  return false;
}

}  // namespace eng
