// A loosely typed value as read from property lists: null, bool, integer, real, string,
// list or string-keyed map. Values own their contents; copies are deep.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
 public:
  enum class Type { Null, Bool, Integer, Real, String, Vector, Map };

  Value();
  explicit Value(bool b);
  explicit Value(int64_t i);
  explicit Value(int i);
  explicit Value(double d);
  explicit Value(std::string s);
  explicit Value(const char* s);
  explicit Value(ValueVector v);
  explicit Value(ValueMap m);
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  Type getType() const { return type; }
  bool isNull() const { return type == Type::Null; }

  // Conversions are lenient: numbers convert between each other, strings parse their leading
  // number, anything else gives the zero value.
  bool asBool() const;
  int asInt() const;
  int64_t asInt64() const;
  double asDouble() const;
  float asFloat() const;
  std::string asString() const;
  // The contained list or map; an empty one for other types.
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;

  bool operator==(const Value& other) const;

 private:
  Type type = Type::Null;
  bool boolValue = false;
  int64_t intValue = 0;
  double realValue = 0.0;
  std::string stringValue;
  std::unique_ptr<ValueVector> vectorValue;
  std::unique_ptr<ValueMap> mapValue;
};

}  // namespace eng
