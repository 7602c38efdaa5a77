/*
 * Small text helpers: one appends a code point to a string as UTF-8 bytes, the other narrows a
 * view from both ends without copying, so its result lives no longer than the text it was given.
 */
#pragma once

#include <string>
#include <string_view>

namespace quellar::text {

// `code` written as UTF-8 (one to four bytes).
inline void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // U+20AC takes this branch: the top four bits give 0xE2, the middle six 0x82 and the low
        // six 0xAC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// `text` without the `blanks` at either end.
inline std::string_view trimmed(std::string_view text, std::string_view blanks) {
    const auto start = text.find_first_not_of(blanks);
    // Empty or all-blank text ends here; substr() would throw if it were given npos as the start.
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

}  // namespace quellar::text
