/*
 * Keeps the tuning figures within their limits, as box text and as spin values, and forms the path
 * caption and the upload bytes from them. The limit functions return a text only when the box
 * needs correcting, while the spin functions return a number within the range for whatever was
 * typed. Both read the text through the same numeric conversion, so box and spin button agree on
 * its value.
 */
#include "core/diagnostics/tuning_figures.h"

#include <algorithm>
#include <cmath>

#include "core/numtext/numtext.h"

namespace quellar::diagnostics {

namespace {

constexpr double kUtMin = 1;
constexpr double kUtMax = 65535;
constexpr double kSpmMin = 0;
constexpr double kSpmMax = 3;
constexpr double kTuresMin = 0;
constexpr double kTuresMax = 255;
constexpr std::size_t kUtWidth = 5;
constexpr std::size_t kTuresWidth = 3;
constexpr std::size_t kPathWidth = 5;
constexpr double kPathOverflow = 100000;

int wholeWithin(std::string_view text, double low, double high) {
    const double whole = numtext::wholeNumber(numtext::numericValue(text));
    // Clamped before the cast, so a huge typed number cannot overflow the int.
    return static_cast<int>(std::clamp(whole, low, high));
}

std::string withoutBlank(double value) {
    std::string text = numtext::numberText(value);
    if (!text.empty() && text.front() == ' ') {
        text.erase(0, 1);
    }
    return text;
}

}  // namespace

std::optional<std::string> limitUt(std::string_view text) {
    const double value = numtext::numericValue(text);
    if (value > kUtMax) {
        return "65535";
    }
    // A text without a number counts as 0 and so becomes "1" here, while limitSpm() and
    // limitTures() let it stand, 0 being within their limits.
    if (value < kUtMin) {
        return "1";
    }
    return std::nullopt;
}

std::optional<std::string> limitSpm(std::string_view text) {
    const double value = numtext::numericValue(text);
    if (value < kSpmMin) {
        return "0";
    }
    if (value > kSpmMax) {
        return "3";
    }
    return std::nullopt;
}

std::optional<std::string> limitTures(std::string_view text) {
    const double value = numtext::numericValue(text);
    if (value > kTuresMax) {
        return "255";
    }
    if (value < kTuresMin) {
        return "0";
    }
    return std::nullopt;
}

int utSpinValue(std::string_view text) {
    return wholeWithin(text, kUtMin, kUtMax);
}

int turesSpinValue(std::string_view text) {
    return wholeWithin(text, kTuresMin, kTuresMax);
}

std::string utTextOfSpin(int utfolle) {
    return numtext::cut(utfolle, kUtWidth);
}

std::string turesTextOfSpin(int turesfolle) {
    return numtext::cut(turesfolle, kTuresWidth);
}

std::string pathLengthCaption(std::string_view ut, std::string_view spm) {
    const double length = numtext::numericValue(ut) * numtext::numericValue(spm);
    // 65535 × 3 = 196605 takes this branch. 65535 × 1.5 = 98302.5 does not, and its cut to five
    // characters costs only the fraction.
    if (std::abs(length) >= kPathOverflow) {
        return withoutBlank(numtext::wholeNumber(length));
    }
    return numtext::cut(length, kPathWidth);
}

std::array<std::uint8_t, 2> pathStepBytes(std::uint16_t utfolle) {
    // 1000 gives 3 and 232, as 3 × 256 + 232 = 1000.
    return {static_cast<std::uint8_t>(utfolle / 256), static_cast<std::uint8_t>(utfolle % 256)};
}

}  // namespace quellar::diagnostics
