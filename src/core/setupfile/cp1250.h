#pragma once

#include <string>
#include <string_view>

// Setup files are 8-bit text in the Central European code page 1250, as the board's tools have
// always written them; the program holds every text as UTF-8.
namespace quellar::setupfile::cp1250 {

// Every byte has a character, so any file decodes, and encoding the result gives the same
// bytes back. The five bytes that the code page leaves unassigned (0x81, 0x83, 0x88, 0x90,
// 0x98) decode to the control characters of the same number, U+0081 and so on.
std::string toUtf8(std::string_view bytes);

// A character that the code page cannot hold becomes '?'. So does every byte of the input that
// is not part of a well-formed UTF-8 sequence (overlong forms and surrogates included); encoding
// resumes at the next byte.
std::string fromUtf8(std::string_view utf8);

}  // namespace quellar::setupfile::cp1250
