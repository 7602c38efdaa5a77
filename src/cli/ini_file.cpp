/*
 * Finds one INI value in a single pass over the text. Each line is cut from the front of the view
 * and trimmed; a header line switches a flag that says whether the following key lines count. Only
 * the value of a matching key is copied, by unquoted, which removes the quotes and resolves the
 * escapes.
 */
#include "ini_file.h"

namespace quellar::cli {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
    const auto start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

char escapedCharacter(char code) {
    switch (code) {
        case 't':
            return '\t';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        default:
            return code;
    }
}

// Quoted stretches keep their blanks; outside quotes the text stands as written.
std::string unquoted(std::string_view raw) {
    std::string value;
    bool quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"') {
            // An escaped quote does not get here, because the branch below consumes it together
            // with its backslash. A backslash outside quotes, or as the last character, is kept as
            // it is.
            quoted = !quoted;
        } else if (c == '\\' && quoted && i + 1 < raw.size()) {
            value += escapedCharacter(raw[++i]);
        } else {
            value += c;
        }
    }
    return value;
}

}  // namespace

std::optional<std::string> iniValue(std::string_view text, std::string_view section,
                                    std::string_view key) {
    std::optional<std::string> found;
    bool inSection = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // The carriage return of a CRLF line is not among kBlanks, so it has to go before the
        // trimming; otherwise a header would not end with ']'.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = trimmed(line);
        if (line.starts_with('[') && line.ends_with(']')) {
            inSection = line.substr(1, line.size() - 2) == section;
            continue;
        }
        const auto equals = line.find('=');
        if (inSection && equals != std::string_view::npos &&
            trimmed(line.substr(0, equals)) == key) {
            // The search goes on after a match so that a later one replaces it, also when the
            // section is opened again further down. Trimming comes before unquoting, which keeps
            // the blank in " 1".
            found = unquoted(trimmed(line.substr(equals + 1)));
        }
    }
    return found;
}

}  // namespace quellar::cli
