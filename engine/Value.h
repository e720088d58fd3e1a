// A dynamic value for property lists and layout data: null, bool, integer, real, string,
// array or dictionary. Conversions never fail: a value of another kind converts as it can
// ("600" as an integer is 600; a dictionary as a string is "").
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

    Value() = default;
    explicit Value(bool b) : type_(Type::Bool), int_(b ? 1 : 0) {}
    explicit Value(int64_t i) : type_(Type::Integer), int_(i) {}
    explicit Value(int i) : type_(Type::Integer), int_(i) {}
    explicit Value(double d) : type_(Type::Real), real_(d) {}
    explicit Value(std::string s) : type_(Type::String), str_(std::move(s)) {}
    explicit Value(const char* s) : type_(Type::String), str_(s ? s : "") {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap m);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    bool asBool() const;
    int asInt() const;
    int64_t asInt64() const;
    double asDouble() const;
    float asFloat() const;  // 0 for what does not fit a float
    std::string asString() const;
    // Empty containers for values of another kind.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;

private:
    Type type_ = Type::Null;
    int64_t int_ = 0;
    double real_ = 0;
    std::string str_;
    std::shared_ptr<const ValueVector> vec_;
    std::shared_ptr<const ValueMap> map_;
};

}  // namespace eng
