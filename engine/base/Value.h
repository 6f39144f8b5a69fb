#pragma once
// A small variant for loosely typed data (message parameters, parsed files): null, bool, int, double,
// string, an array of values or a string-keyed map of values. Copies are deep; a Value owns all it holds.
//
// The as*() readers never fail: a value of another type is converted where that is meaningful (a number
// to text, a numeric text to a number) and otherwise gives the zero value of the asked type.

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace easel {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
  public:
    enum class Type { Null, Bool, Integer, Double, String, Vector, Map };

    Value() = default;
    Value(bool value) : data_(value) {}
    Value(int value) : data_(value) {}
    Value(double value) : data_(value) {}
    Value(const char* value) : data_(std::string(value ? value : "")) {}
    Value(std::string value) : data_(std::move(value)) {}
    Value(ValueVector value);
    Value(ValueMap value);

    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value();

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const { return type() == Type::Integer || type() == Type::Double; }

    // Text: "true"/"1" is true, anything else false; numbers: nonzero.
    bool asBool() const;
    // Doubles truncate toward zero (clamped to the int range); text converts like strtol, 0 if not numeric.
    int asInt() const;
    double asDouble() const;
    // Bools as "true"/"false"; numbers in their shortest usual decimal form.
    std::string asString() const;

    // An empty container when the value holds something else. The mutable forms require the type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;

  private:
    // The containers sit behind pointers because Value is incomplete inside its own definition.
    using Data = std::variant<std::monostate, bool, int, double, std::string, std::unique_ptr<ValueVector>,
                              std::unique_ptr<ValueMap>>;
    Data data_;
};

}  // namespace easel
