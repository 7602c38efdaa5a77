#pragma once

#include <array>
#include <string>

// The program's own version, as the window caption and the About box show it.
namespace quellar::app {

// Major, minor, revision.
inline constexpr std::array<int, 3> kProgramVersion{2, 2, 0};

// "2.2.0": each part as number text without the leading blank, cut to two characters.
std::string captionVersion();

// "Vorel CNC Quellar V2.2.0", the caption before any setup file is opened.
std::string windowCaption();

}  // namespace quellar::app
