// Values as text, and the empty globals table.
#include "platform/text.hpp"
#include "platform/world.hpp"

namespace cinder {

std::string Value::text() const { return is_string ? str : format_real(num); }

Value value_from_text(const std::string& text) {
    if (auto n = parse_real(text)) return Value(*n);
    return Value(text);
}

bool Globals::get(const std::string&, Value&) const { return false; }
bool Globals::set(const std::string&, const Value&) { return false; }

}  // namespace cinder
