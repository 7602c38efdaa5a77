#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quellar::diagnostics {

// The motor tuning figures: the step count of the tuning path `Ut` (1..65535, one value for all
// three axes), the path per step `Spm` in mm (0..3, only for the path length shown) and the
// limit-switch error tolerance `Tures` in steps per measurement (0..255). Each text box is kept
// in step with its spin button by the rules below; the board gets the spin values.

// The text a box must be rewritten to because its value lies outside the limits, or nothing
// when the text may stay as typed (a text without a number counts as 0).
std::optional<std::string> limitUt(std::string_view text);     // "65535" above, "1" below
std::optional<std::string> limitSpm(std::string_view text);    // "0" below, "3" above
std::optional<std::string> limitTures(std::string_view text);  // "255" above, "0" below

// The spin value a box's text stands for: the whole number of its value, kept within the spin
// button's range.
int utSpinValue(std::string_view text);
int turesSpinValue(std::string_view text);

// The text a box gets when its spin button moves: the number without its blank, cut to the
// width of the box.
std::string utTextOfSpin(int utfolle);        // 5 characters
std::string turesTextOfSpin(int turesfolle);  // 3 characters

// The caption of `Uthossz`, `Ut` × `Spm` in mm: the number without its blank, cut to the five
// characters of the label ("12.5", ".0125", "819.1"). A length of 100000 mm or more (up to
// 196605) would lose digits that way and read ten times too short, so it is shown as whole
// millimetres with all six digits ("196605"); the unit stays mm.
std::string pathLengthCaption(std::string_view ut, std::string_view spm);

// Bytes 16 and 17 of the upload: the tuning path step count, high byte first.
std::array<std::uint8_t, 2> pathStepBytes(std::uint16_t utfolle);

}  // namespace quellar::diagnostics
