/*
 * Implements copying, conversion and comparison for a variant whose current alternative decides
 * the branch taken. type() is the variant's index, so the Type enumerators must keep the order of
 * the alternatives in Data. Nested containers are copied and compared by recursion through Value's
 * own operators. The const readers convert or fall back without changing the value, whereas the
 * mutable container readers hand out its own storage.
 */
#include "engine/base/Value.h"

#include <cassert>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace easel {
namespace {

// The const readers return references, so the fallback has to be an object that outlives the call.
const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

int clampToInt(double value) {
    // NaN and the range are checked before the cast, because casting such a double to int is
    // undefined behaviour. In range, 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int textToInt(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // strtoll leaves end at the start when it finds no number, so "abc" gives 0, while "12px"
    // gives 12. Text too large even for long long saturates there and is then cut to the int
    // limits below.
    if (end == text.c_str()) return 0;
    if (parsed > INT_MAX) return INT_MAX;
    if (parsed < INT_MIN) return INT_MIN;
    return static_cast<int>(parsed);
}

}  // namespace

Value::Value(ValueVector value) : data_(std::make_unique<ValueVector>(std::move(value))) {}
Value::Value(ValueMap value) : data_(std::make_unique<ValueMap>(std::move(value))) {}
Value::~Value() = default;

// data_ begins as null through its default construction, and the assignment fills it.
Value::Value(const Value& other) { *this = other; }

Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    // unique_ptr cannot be copied, so neither can the variant as a whole; each alternative is
    // copied by its own case, and a new Type needs one here.
    switch (other.type()) {
        case Type::Vector:
            // The new vector is complete before it replaces the old contents, so an exception
            // during the copy leaves this value unchanged.
            data_ = std::make_unique<ValueVector>(other.asValueVector());
            break;
        case Type::Map:
            data_ = std::make_unique<ValueMap>(other.asValueMap());
            break;
        case Type::Null:
            data_ = std::monostate{};
            break;
        case Type::Bool:
            data_ = std::get<bool>(other.data_);
            break;
        case Type::Integer:
            data_ = std::get<int>(other.data_);
            break;
        case Type::Double:
            data_ = std::get<double>(other.data_);
            break;
        case Type::String:
            data_ = std::get<std::string>(other.data_);
            break;
    }
    return *this;
}

bool Value::asBool() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_);
        case Type::Integer:
            return std::get<int>(data_) != 0;
        case Type::Double:
            return std::get<double>(data_) != 0.0;
        case Type::String: {
            const std::string& text = std::get<std::string>(data_);
            // The match is exact: "TRUE" and "2" are false, although the integer 2 is true.
            return text == "true" || text == "1";
        }
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer:
            return std::get<int>(data_);
        case Type::Double:
            return clampToInt(std::get<double>(data_));
        case Type::String:
            return textToInt(std::get<std::string>(data_));
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::Integer:
            return std::get<int>(data_);
        case Type::Double:
            return std::get<double>(data_);
        case Type::String: {
            const std::string& text = std::get<std::string>(data_);
            char* end = nullptr;
            const double parsed = std::strtod(text.c_str(), &end);
            // As in textToInt, a leading number is enough: "3.5kg" gives 3.5.
            return end == text.c_str() ? 0.0 : parsed;
        }
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::Integer:
            return std::to_string(std::get<int>(data_));
        case Type::Double: {
            char buffer[32] = {};
            // 17 significant digits restore every finite double, so this text is the fallback when
            // the loop finds nothing shorter. 0.25 fails at one digit and succeeds at two; NaN
            // equals nothing, so it falls through to this text.
            std::snprintf(buffer, sizeof buffer, "%.17g", std::get<double>(data_));
            // Prefer the shortest text that reads back as the same number.
            for (int precision = 1; precision < 17; ++precision) {
                char shorter[32] = {};
                std::snprintf(shorter, sizeof shorter, "%.*g", precision, std::get<double>(data_));
                if (std::strtod(shorter, nullptr) == std::get<double>(data_)) return shorter;
            }
            return buffer;
        }
        case Type::String:
            return std::get<std::string>(data_);
        default:
            return "";
    }
}

const ValueVector& Value::asValueVector() const {
    if (type() != Type::Vector) return emptyVector();
    return *std::get<std::unique_ptr<ValueVector>>(data_);
}

const ValueMap& Value::asValueMap() const {
    if (type() != Type::Map) return emptyMap();
    return *std::get<std::unique_ptr<ValueMap>>(data_);
}

ValueVector& Value::asValueVector() {
    assert(type() == Type::Vector && "asValueVector() on a value that holds no vector");
    // With assertions compiled out, a value of another type loses its contents here and becomes an
    // empty vector, so the get below cannot throw.
    if (type() != Type::Vector) data_ = std::make_unique<ValueVector>();
    return *std::get<std::unique_ptr<ValueVector>>(data_);
}

ValueMap& Value::asValueMap() {
    assert(type() == Type::Map && "asValueMap() on a value that holds no map");
    if (type() != Type::Map) data_ = std::make_unique<ValueMap>();
    return *std::get<std::unique_ptr<ValueMap>>(data_);
}

bool Value::operator==(const Value& other) const {
    // Nothing is converted for a comparison: Value(1) and Value(1.0) are different.
    if (type() != other.type()) return false;
    switch (type()) {
        case Type::Null:
            return true;
        case Type::Bool:
            return std::get<bool>(data_) == std::get<bool>(other.data_);
        case Type::Integer:
            return std::get<int>(data_) == std::get<int>(other.data_);
        case Type::Double:
            return std::get<double>(data_) == std::get<double>(other.data_);
        case Type::String:
            return std::get<std::string>(data_) == std::get<std::string>(other.data_);
        case Type::Vector:
            return asValueVector() == other.asValueVector();
        case Type::Map:
            // Unordered maps compare by key and value, so insertion order plays no part.
            return asValueMap() == other.asValueMap();
    }
    return false;
}

}  // namespace easel
