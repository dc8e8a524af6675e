// A variable's value as the scenario runner and the save file see it: a real or a string.
#pragma once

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
