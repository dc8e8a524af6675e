/*
 * Finds where a JSON text stops being valid and reports the line, column, offending token and
 * top-level key. locate_json_fault runs the library's event parser over the text; the events track
 * only the nesting depth and current top-level key, and parse_error turns the byte position into a
 * JsonFault, which where and describe put into words.
 */
#include "platform/json_error.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace cinder {

namespace {

using json = nlohmann::json;

// Follows the nesting only to know the top-level key; keeps no values.
struct FaultFinder : nlohmann::json_sax<json> {
    explicit FaultFinder(std::string_view t) : text(t) {}

    std::string_view text;
    JsonFault fault;
    int depth = 0;
    std::string top_key;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return ++depth, true; }
    bool end_object() override {
        if (--depth == 0) top_key.clear();
        return true;
    }
    bool start_array(std::size_t) override { return ++depth, true; }
    bool end_array() override { return --depth, true; }
    bool key(string_t& k) override {
        // In {"a": [{"b": 1}]} the key b comes at depth 3, so top_key stays a for a fault inside
        // that value.
        if (depth == 1) top_key = k;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& last_token,
                     const nlohmann::detail::exception& ex) override {
        fault.token = last_token;
        fault.top_key = top_key;
        // 406 is the library's error id for a number out of range, such as 1e999.
        fault.too_large = ex.id == 406;
        fault.detail = ex.what();
        if (auto end = fault.detail.find("] "); end != std::string::npos) fault.detail.erase(0, end + 2);
        // A number is read whole before it is found too large; a syntax error stops at the byte at fault.
        size_t back = fault.too_large ? last_token.size() : 1;
        size_t start = position >= back ? position - back : 0;
        std::string_view before = text.substr(0, std::min(start, text.size()));
        fault.line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
        size_t last_break = before.rfind('\n');
        fault.column = last_break == std::string_view::npos ? before.size() + 1 : before.size() - last_break;
        return false;
    }
};

}  // namespace

std::string JsonFault::where() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string JsonFault::describe() const {
    // The library's own text for this error gives no position, so one is added here.
    if (too_large) return "number " + token + " is too large at " + where();
    return detail;
}

// Text without a fault returns a default JsonFault.
JsonFault locate_json_fault(std::string_view text) {
    FaultFinder finder(text);
    json::sax_parse(text.begin(), text.end(), &finder);
    return finder.fault;
}

}  // namespace cinder
