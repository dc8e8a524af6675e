// Where a JSON text fails to parse: the line, the column and the top-level key it was inside, for messages
// that let a person find the fault (a syntax error, or a number too large for a double such as 1e400).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cinder {

struct JsonFault {
    size_t line = 0;         // 1-based; 0 when the text parses
    size_t column = 0;       // 1-based: where the number starts, or the byte a syntax error stopped at
    std::string token;       // the offending token as read ("1e400"), possibly empty
    std::string top_key;     // the key of the top-level object the fault lies in; empty outside any
    bool too_large = false;  // a number out of the range of a double, not a syntax error
    std::string detail;      // the parser's own words, without its "[json.exception...]" prefix

    // "line 3, column 14"
    std::string where() const;
    // "number 1e400 is too large at line 3, column 14" or "parse error at line 1, column 2: ..."
    std::string describe() const;
};

// Reads the text again to find where it fails; line 0 when it parses.
JsonFault locate_json_fault(std::string_view text);

}  // namespace cinder
