/*
 * Reads INI text into sections and entries kept in order, and writes them back. parse() stores
 * through setValue(), the same way later changes take, so a repeated key keeps its first place and
 * its last value. Comments and unreadable lines are not stored, so text() is a fresh rendering and
 * not a copy of the file. iniUnescaped() has to read back whatever iniEscaped() writes; change the
 * two together.
 */
#include "core/app/ini_text.h"

#include <algorithm>
#include <cstdio>

#include "core/app/utf8_text.h"
#include "core/text/text_pieces.h"

namespace quellar::app {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineEnds = "\r\n";
// Outside double quotes these would end or split the value for the readers of earlier versions.
constexpr std::string_view kNeedQuotes = ",;=";

int digitValue(char c, int base) {
    // Starting at `base` makes any other character fail the last test. So does a digit too large
    // for the base: '9' in base 8 gives -1.
    int value = base;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

// The number after a backslash: up to `most` digits of `base` from `at`, which moves past them.
unsigned escapedNumber(std::string_view raw, std::size_t& at, int base, int most) {
    // Callers make sure of a first digit, since none would give 0 as if it had been written. Four
    // hex digits reach 65535 at most, so `code` cannot overflow. "41" in base 16 is 4 * 16 + 1 =
    // 65.
    unsigned code = 0;
    for (int digits = 0; digits < most && at < raw.size(); ++digits) {
        const int digit = digitValue(raw[at], base);
        if (digit < 0) {
            break;
        }
        code = code * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        ++at;
    }
    return code;
}

char escapedLetter(char code) {
    switch (code) {
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        default:
            return code;
    }
}

}  // namespace

std::optional<std::string> iniUnescaped(std::string_view raw) {
    std::string value;
    bool quoted = false;
    std::size_t at = 0;
    while (at < raw.size()) {
        const char c = raw[at++];
        // A quote only switches the state and is not kept; several quoted stretches in one value
        // simply join.
        if (c == '"') {
            quoted = !quoted;
        } else if (c != '\\' || at == raw.size()) {
            value += c;
        } else if (raw[at] == 'x' && at + 1 < raw.size() && digitValue(raw[at + 1], 16) >= 0) {
            ++at;
            text::appendUtf8(value, escapedNumber(raw, at, 16, 4));
        } else if (digitValue(raw[at], 8) >= 0) {
            text::appendUtf8(value, escapedNumber(raw, at, 8, 3));
        } else {
            value += escapedLetter(raw[at++]);
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    // Undoes the doubling by iniEscaped(): "@@x" becomes "@x", while a single "@" is left alone.
    if (value.starts_with("@@")) {
        value.erase(0, 1);
    }
    return value;
}

std::string iniEscaped(std::string_view value) {
    // The loop below copies the value's own "@" as well, which makes the pair.
    std::string body = value.starts_with('@') ? "@" : "";
    for (const char c : value) {
        // Unsigned, so that the bytes of a UTF-8 character are not negative and do not pass for
        // control codes below.
        const auto code = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            body += '\\';
            body += c;
        } else if (c == '\n') {
            body += "\\n";
        } else if (c == '\r') {
            body += "\\r";
        } else if (c == '\t') {
            body += "\\t";
        } else if (code < 0x20 || code == 0x7F) {
            char escape[8];
            // All four digits are written because the reader takes up to four: code 1 before a "b"
            // gives \x0001b, whereas \x1b would come back as the single code 27. The seven bytes
            // with the closing null fit the buffer.
            std::snprintf(escape, sizeof escape, "\\x%04x", code);
            body += escape;
        } else {
            body += c;
        }
    }
    // parse() trims blanks round the value, so those at its ends survive only in quotes. Tabs need
    // none, being escaped already.
    const bool quote = value.starts_with(' ') || value.ends_with(' ') ||
                       value.find_first_of(kNeedQuotes) != std::string_view::npos;
    return quote ? '"' + body + '"' : body;
}

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument document;
    std::string current;
    std::size_t number = 0;
    while (!text.empty()) {
        const auto end = std::min(text.find_first_of(kLineEnds), text.size());
        const std::string_view line = text::trimmed(text.substr(0, end), kBlanks);
        // CR LF counts as one line end, which keeps the line numbers right. For a last line
        // without an ending `next` is one past the size, and substr would throw without the min()
        // below.
        const std::size_t next = text.substr(end, 2) == "\r\n" ? end + 2 : end + 1;
        text = text.substr(std::min(next, text.size()));
        // Counted before blank lines and comments are skipped, so a problem's number matches the
        // line in the file.
        ++number;
        if (line.empty() || line.starts_with(';') || line.starts_with('#')) {
            continue;
        }
        if (line.starts_with('[')) {
            const auto close = line.find(']');
            if (close == std::string_view::npos) {
                document.m_problems.push_back({number, IniDamage::UnclosedHeader});
            }
            // "[Setup]" has its "]" at 6, so 5 characters are taken; without one the rest of the
            // line is the name.
            current = text::trimmed(
                line.substr(1, close == std::string_view::npos ? line.npos : close - 1), kBlanks);
            // Called for its effect: a header without keys is registered too and keeps its place
            // in text().
            document.section(current);
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            document.m_problems.push_back({number, IniDamage::NoEquals});
            continue;
        }
        const std::string_view key = text::trimmed(line.substr(0, equals), kBlanks);
        if (key.empty()) {
            document.m_problems.push_back({number, IniDamage::EmptyKey});
            continue;
        }
        std::optional<std::string> value =
            iniUnescaped(text::trimmed(line.substr(equals + 1), kBlanks));
        if (!value) {
            document.m_problems.push_back({number, IniDamage::UnclosedQuote});
            continue;
        }
        // Tested after unescaping, on the text that would really be stored.
        if (!isUtf8(*value)) {
            document.m_problems.push_back({number, IniDamage::NotText});
            continue;
        }
        // `current` is empty until the first header, which puts such keys in the nameless section.
        document.setValue(current, key, std::move(*value));
    }
    return document;
}

// Finds the section or creates it. The reference points into m_sections, so it holds only until
// another section is added.
IniDocument::Section& IniDocument::section(std::string_view name) {
    const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                    [name](const Section& s) { return s.name == name; });
    if (found != m_sections.end()) {
        return *found;
    }
    // Keys before any header belong at the top, where no header can claim them.
    if (name.empty()) {
        return *m_sections.insert(m_sections.begin(), Section{std::string(name), {}});
    }
    return m_sections.emplace_back(Section{std::string(name), {}});
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    // The first match is enough: section() and setValue() let no name or key occur twice.
    for (const Section& s : m_sections) {
        if (s.name != section) {
            continue;
        }
        for (const Entry& entry : s.entries) {
            if (entry.key == key) {
                return entry.value;
            }
        }
    }
    return std::nullopt;
}

void IniDocument::setValue(std::string_view sectionName, std::string_view key, std::string value) {
    Section& s = section(sectionName);
    for (Entry& entry : s.entries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    }
    s.entries.push_back({std::string(key), std::move(value)});
}

std::string IniDocument::text() const {
    std::string out;
    for (const Section& s : m_sections) {
        if (!out.empty()) {
            out += '\n';
        }
        // The nameless section gets no header, which reads back rightly because section() keeps it
        // in front.
        if (!s.name.empty()) {
            out += '[' + s.name + "]\n";
        }
        for (const Entry& entry : s.entries) {
            // Only the value is escaped. A key with "=" or a line end in it would not read back as
            // the same key.
            out += entry.key + '=' + iniEscaped(entry.value) + '\n';
        }
    }
    return out;
}

}  // namespace quellar::app
