// A variable's value as the scenario runner and the save file see it: a real or a string.
#pragma once

#include <cmath>
#include <limits>
#include <string>

namespace cinder {

struct Value {
    bool is_string = false;
    double num = 0;
    std::string str;

    Value() = default;
    Value(double n) : num(n) {}
    Value(int n) : num(n) {}
    Value(bool b) : num(b ? 1 : 0) {}
    Value(std::string s) : is_string(true), str(std::move(s)) {}
    Value(const char* s) : is_string(true), str(s) {}

    std::string text() const;  // numbers in their shortest exact form, whole numbers without decimals
};

// A real as a whole number of type T, toward zero and held to T's range, NaN as 0: a plain cast of a real
// that does not fit is undefined.
template <class T>
T whole(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<T>::lowest())) return std::numeric_limits<T>::lowest();
    if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// Parses the runner's written form: a number if it reads as one, else the text itself.
Value value_from_text(const std::string& text);

// A table of named variables, for globals and for each object type.
class Globals {
public:
    virtual ~Globals() = default;
    virtual bool get(const std::string& name, Value& out) const;
    virtual bool set(const std::string& name, const Value& v);
};

}  // namespace cinder
