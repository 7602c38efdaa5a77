#pragma once

#include <string>

// The text of the About box.
namespace quellar::app {

// "Verzió:  2 . 2 . 0": the version parts as number texts, leading blanks kept.
std::string aboutVersionLine();

// The four lines of the About box joined by CR LF (UTF-8).
std::string aboutText();

}  // namespace quellar::app
