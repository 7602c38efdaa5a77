#pragma once

#include <string>
#include <string_view>

// What the counts of one axis mean at the current PWM time base: the hold-branch frequency and
// duty, the peak step rate without step loss and the step rate where current limiting sets in.
//
// The values come from the number texts of the value boxes, and a setup file can put a text
// there that reads as 0 or as no number at all. A figure whose divisor is then zero (or whose
// inputs are not finite) has no value: the rates are NaN and every caption shows kNoFigure in
// place of the number, so the window never shows "inf" or "nan" and stays usable.
namespace quellar::params {

inline constexpr std::string_view kNoFigure = "---";

// The hold-branch period, pause plus excitation, in counts.
double holdPeriod(double t2, double t3);

// "631.313 Hz (50%)": the frequency 1 / (timeBase x holdPeriod) and the excitation share
// t3 / holdPeriod in per cent, cut to 7 and 4 characters.
std::string holdCaption(double timeBase, double holdPeriod, double t3);

// Steps per second at the shortest step time. Under the Vorel firmware a full step takes two
// half-step times, and the doubled time goes through its number text as the original tool did.
double peakRate(double tf, double timeBase, bool vorel);

// Steps per second at which the current rise time t1 fills a whole step.
double limitRate(double t1, double timeBase);

// "333.000 S/s": a rate cut to 7 characters.
std::string rateCaption(double rate);

}  // namespace quellar::params
