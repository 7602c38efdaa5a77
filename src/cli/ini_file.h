#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quellar::cli {

// The value of `key` in `[section]` of an INI text as the window's settings store writes it
// (QSettings' INI format): "key=value" lines under "[section]" headers, blanks around the key
// and the value dropped, a value with blanks at its ends written in double quotes (LPT=" 1")
// with \" and \\ inside. A key that appears twice counts with its last value; lines that are
// neither a header nor a key (comments, damage) are passed over.
std::optional<std::string> iniValue(std::string_view text, std::string_view section,
                                    std::string_view key);

}  // namespace quellar::cli
