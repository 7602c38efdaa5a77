#pragma once

#include <string_view>

// Whether bytes are UTF-8 text, one rule for every file the programs read.
namespace quellar::app {

// Well-formed UTF-8: no stray continuation byte, no truncated sequence, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool isUtf8(std::string_view bytes);

}  // namespace quellar::app
