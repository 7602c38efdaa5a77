// Build-time tool: reads a Qt Linguist translation file (.ts) and writes the C++ source of
// app::englishTexts(), so that the core translates with the same file as the window, without Qt.
// Unfinished and vanished translations are left out, as lrelease leaves them out.
//
// Usage: quellar_translation_table INPUT.ts OUTPUT.cpp
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/text/text_pieces.h"

namespace {

struct Entry {
    std::string context;
    std::string source;
    std::string translation;
};

// Linguist writes a control character as <byte value="xd"/>, everything else as XML text.
std::string unescaped(const std::string& xml) {
    const std::string bytePrefix = "<byte value=\"x";
    std::string out;
    for (std::size_t i = 0; i < xml.size(); ++i) {
        if (xml.compare(i, bytePrefix.size(), bytePrefix) == 0) {
            const std::size_t end = xml.find("\"/>", i);
            out += static_cast<char>(std::stoul(xml.substr(i + bytePrefix.size()), nullptr, 16));
            i = end + 2;
            continue;
        }
        if (xml[i] != '&') {
            out += xml[i];
            continue;
        }
        const std::size_t end = xml.find(';', i);
        if (end == std::string::npos) {
            out += xml[i];
            continue;
        }
        const std::string name = xml.substr(i + 1, end - i - 1);
        if (name == "amp") {
            out += '&';
        } else if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "quot") {
            out += '"';
        } else if (name == "apos") {
            out += '\'';
        } else if (name.size() > 2 && name[0] == '#' && name[1] == 'x') {
            quellar::text::appendUtf8(
                out, static_cast<char32_t>(std::stoul(name.substr(2), nullptr, 16)));
        } else if (name.size() > 1 && name[0] == '#') {
            quellar::text::appendUtf8(
                out, static_cast<char32_t>(std::stoul(name.substr(1), nullptr, 10)));
        } else {
            out += xml.substr(i, end - i + 1);
        }
        i = end;
    }
    return out;
}

// The text between <tag...> and </tag> from `from` on, within `limit`; `attributes` gets what
// stands inside the opening tag. False when there is no such element.
bool element(const std::string& text, const std::string& tag, std::size_t from, std::size_t limit,
             std::string& content, std::string& attributes, std::size_t& after) {
    std::size_t open = text.find("<" + tag, from);
    while (open != std::string::npos && open < limit) {
        const char next = text[open + tag.size() + 1];
        if (next == '>' || next == ' ' || next == '/') {
            break;
        }
        open = text.find("<" + tag, open + 1);
    }
    if (open == std::string::npos || open >= limit) {
        return false;
    }
    const std::size_t openEnd = text.find('>', open);
    attributes = text.substr(open + tag.size() + 1, openEnd - open - tag.size() - 1);
    if (text[openEnd - 1] == '/') {
        content.clear();
        after = openEnd + 1;
        return true;
    }
    const std::size_t close = text.find("</" + tag + ">", openEnd);
    content = text.substr(openEnd + 1, close - openEnd - 1);
    after = close + tag.size() + 3;
    return true;
}

std::vector<Entry> entriesOf(const std::string& ts) {
    std::vector<Entry> entries;
    std::string context;
    std::string attributes;
    std::size_t contextEnd = 0;
    std::size_t position = 0;
    while (element(ts, "context", position, ts.size(), context, attributes, contextEnd)) {
        const std::size_t contextStart = ts.find("<context", position);
        std::string name;
        std::size_t cursor = 0;
        element(ts, "name", contextStart, contextEnd, name, attributes, cursor);
        std::string message;
        std::size_t messageEnd = 0;
        while (element(ts, "message", cursor, contextEnd, message, attributes, messageEnd)) {
            std::string source;
            std::string translation;
            std::string sourceAttributes;
            std::string translationAttributes;
            std::size_t ignored = 0;
            element(message, "source", 0, message.size(), source, sourceAttributes, ignored);
            element(message, "translation", 0, message.size(), translation, translationAttributes,
                    ignored);
            if (translationAttributes.find("type=") == std::string::npos && !translation.empty()) {
                entries.push_back({unescaped(name), unescaped(source), unescaped(translation)});
            }
            cursor = messageEnd;
        }
        position = contextEnd;
    }
    const auto key = [](const Entry& e) { return std::tie(e.context, e.source); };
    std::sort(entries.begin(), entries.end(),
              [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [&](const Entry& a, const Entry& b) { return key(a) == key(b); }),
                  entries.end());
    return entries;
}

// A C++ string literal of the bytes; octal escapes keep every byte as it is.
std::string literal(const std::string& bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += c;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: quellar_translation_table INPUT.ts OUTPUT.cpp\n";
        return 1;
    }
    std::ifstream input(argv[1], std::ios::binary);
    std::ostringstream ts;
    ts << input.rdbuf();
    if (!input) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream out;
    out << "// Generated from " << argv[1] << " by quellar_translation_table; do not edit.\n"
        << "#include \"core/i18n/translation_table.h\"\n\nnamespace quellar::i18n {\n\n"
        << "namespace {\nconstexpr TranslatedText kTexts[] = {\n";
    const std::vector<Entry> entries = entriesOf(ts.str());
    for (const Entry& entry : entries) {
        out << "    {" << literal(entry.context) << ", " << literal(entry.source) << ", "
            << literal(entry.translation) << "},\n";
    }
    if (entries.empty()) {
        out << "    {\"\", \"\", \"\"},\n";
    }
    out << "};\n}  // namespace\n\nstd::span<const TranslatedText> englishTexts() {\n"
        << "    return kTexts;\n}\n\n}  // namespace quellar::i18n\n";
    std::ofstream output(argv[2], std::ios::binary);
    output << out.str();
    return output ? 0 : 1;
}
