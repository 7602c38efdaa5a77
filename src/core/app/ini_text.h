#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of the settings file, read and written in one place for every program, so that the
// window and quellar-cli cannot read one file two ways. The format is the INI dialect the
// window's earlier versions wrote through QSettings: "key=value" lines under "[section]"
// headers; blanks around the key and the value are dropped; a value is unescaped wherever it
// stands (\" \\ \n \t \r, octal \NNN, hex \xHH), a stretch in double quotes keeps its blanks,
// commas and semicolons; a leading "@@" stands for "@". Values are UTF-8, as the window keeps
// its texts. A comma outside quotes is part of the
// text: the value is "the stored text as it is", never a list.
namespace quellar::app {

enum class IniDamage {
    NoEquals,        // a line that is neither a header, a comment nor "key=value"
    UnclosedHeader,  // "[Setup" without its "]"; the keys below still count for that section
    UnclosedQuote,   // a value whose double quote is never closed: the key is left unread
    EmptyKey,        // "=value"
    NotText,         // a value that is no UTF-8 text: the key is left unread
};

struct IniProblem {
    std::size_t line = 0;  // counted from 1
    IniDamage damage = IniDamage::NoEquals;
};

class IniDocument {
  public:
    // Reads every line it can; the lines it cannot read are listed in problems().
    static IniDocument parse(std::string_view text);

    // The last value of `key` in `[section]`; nothing when no readable line holds it.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the value, or adds the key at the end of its section (the section at the end).
    void setValue(std::string_view section, std::string_view key, std::string value);

    // The whole file: every section and key read or set, in the order first seen, with LF line
    // ends. The damaged lines are not in it.
    std::string text() const;

    const std::vector<IniProblem>& problems() const { return m_problems; }

  private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    Section& section(std::string_view name);

    std::vector<Section> m_sections;
    std::vector<IniProblem> m_problems;
};

// The value as a line of the file holds it (after the "="), quoted and escaped where needed.
std::string iniEscaped(std::string_view value);
// The text a value stands for; nothing when its quote is never closed.
std::optional<std::string> iniUnescaped(std::string_view raw);

}  // namespace quellar::app
