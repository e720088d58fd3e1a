/*
 * Converts a value to whichever type the caller asks for, without reporting errors: a type that
 * does not fit or a number out of range gives 0, false or an empty result. Booleans and integers
 * share int_. The narrow conversions asInt and asFloat call the wide ones and then check the
 * range.
 */
#include "engine/Value.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace eng {
namespace {
// asVector and asMap return references, so the empty results need objects that outlive the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

int64_t parseInteger(const std::string& s) {
    // Leading integer part of a text, like the C library's atoi, without overflow.
    errno = 0;
    // "12abc" gives 12 and "abc" gives 0. errno is cleared beforehand because strtoll sets it on
    // overflow but does not reset it.
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE) return 0;
    return v;
}
}  // namespace

Value::Value(ValueVector v) : type_(Type::Vector), vec_(std::make_shared<const ValueVector>(std::move(v))) {}
Value::Value(ValueMap m) : type_(Type::Map), map_(std::make_shared<const ValueMap>(std::move(m))) {}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return int_ != 0;
        case Type::Real: return real_ != 0;
        // Exact matches: "True" and "2" are false.
        case Type::String: return str_ == "true" || str_ == "1" || str_ == "YES" || str_ == "yes";
        default: return false;
    }
}

int64_t Value::asInt64() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return int_;
        case Type::Real:
            // Written as a negation so that NaN also gives 0. Casting a double outside the 64-bit
            // range is undefined.
            if (!(real_ > -9.2e18 && real_ < 9.2e18)) return 0;
            return static_cast<int64_t>(real_);
        case Type::String: return parseInteger(str_);
        default: return 0;
    }
}

int Value::asInt() const {
    int64_t v = asInt64();
    // Out of range gives 0 instead of the nearest limit: 3000000000 becomes 0.
    if (v > INT32_MAX || v < INT32_MIN) return 0;
    return static_cast<int>(v);
}

float Value::asFloat() const {
    const double d = asDouble();
    // NaN fails both comparisons, so it gives 0, as does 1e39.
    return d >= -FLT_MAX && d <= FLT_MAX ? static_cast<float>(d) : 0.0f;
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return static_cast<double>(int_);
        case Type::Real: return real_;
        case Type::String: {
            // A text that reads as nan or inf (or overflows) is no number: 0.
            const double d = std::strtod(str_.c_str(), nullptr);
            return std::isfinite(d) ? d : 0;
        }
        default: return 0;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool: return int_ ? "true" : "false";
        case Type::Integer: return std::to_string(int_);
        case Type::Real: {
            // to_string writes six decimals: 0.5 becomes "0.500000" and 1e-7 becomes "0.000000".
            std::string s = std::to_string(real_);
            return s;
        }
        case Type::String: return str_;
        default: return "";
    }
}

const ValueVector& Value::asVector() const { return vec_ ? *vec_ : kEmptyVector; }
const ValueMap& Value::asMap() const { return map_ ? *map_ : kEmptyMap; }

}  // namespace eng
