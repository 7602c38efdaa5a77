#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/params/axis.h"

// Writing a setup file: 22 lines of code page 1250 text, each ending in CR LF.
namespace quellar::setupfile {

// What a setup file holds, as the window shows it (UTF-8).
struct SetupLines {
    std::array<std::string, params::kValueCount> parameterTexts;  // lines 1..12, index order
    int function = 0;                                             // line 13
    std::string ut;                                               // line 14
    std::string tures;                                            // line 15
    std::string verz;                                             // line 16
    std::array<std::string, 3> firmwareVersion;                   // lines 17..19
    std::array<bool, params::kAxisCount> fullStep{};              // lines 20..22
};

// A text of lines 3 to 16 that the writer can store so that the reader splits it back as it
// was: no line end, and no double quote where the text has to be written in quotes (a comma,
// a leading blank or a leading quote), since a quoted field ends at the next quote. Every
// value the reader returns is storable; the window refuses an edit that would make a text
// unstorable.
bool storableField(std::string_view text);

// Texts go out unchanged, except that a text of lines 3 to 16 that contains a comma or starts
// with a blank is put in double quotes when it holds no double quote itself: unquoted, the
// reader would cut it at the comma and every later value would land on the wrong line. The
// function index and the firmware parts are number texts of their numeric values, with the
// leading blank (" 0"; "-1" has none); the switches are "E" when checked, "F" when not.
std::string writeSetupFile(const SetupLines& lines);

}  // namespace quellar::setupfile
