#pragma once

#include <string>
#include <string_view>

// The number rules every text box, caption and setup-file line follows. The board's tools have
// always shown numbers this way, and stored setup files depend on it byte for byte.
namespace quellar::numtext {

// The value of the longest leading part of `text` that reads as a number. Blanks, tabs and line
// feeds are skipped wherever they stand; then an optional sign, digits with an optional point and
// an optional exponent (E or D). "&H" reads hexadecimal digits, "&O" octal. The point is the
// decimal separator whatever the locale. A text that starts with no number reads as 0.
// The decimal digits are rounded correctly to the nearest double; a number beyond the range of
// a double reads as +inf or -inf and one too small as 0, so callers check before converting to
// an integer. "&H"/"&O" digits read as an unsigned value of any length (exact up to 2^53).
double numericValue(std::string_view text);

// The number as the window shows it: a blank before zero and positive numbers, a minus before
// negative ones, at most 15 significant digits, no trailing zeros, no zero before the point
// (" .5"), and the exponent form ("1E-05", "1E+15") below 0.0001 or from 10^15 on. The digits
// are the binary value rounded to 15 significant digits, an exact tie going to the even digit.
// Values that are no number show as " Inf", "-Inf" and " NaN".
std::string numberText(double value);

// The number text without its leading blank, cut (not rounded) to its first n characters.
std::string cut(double value, std::size_t n);

// The value rounded to the nearest integer, a value exactly halfway going to the even
// neighbour (2.5 gives 2, 3.5 gives 4).
double wholeNumber(double value);

}  // namespace quellar::numtext
