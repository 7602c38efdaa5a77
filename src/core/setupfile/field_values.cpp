#include "core/setupfile/field_values.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/diagnostics/special_functions.h"
#include "core/numtext/numtext.h"
#include "core/params/axis.h"

namespace quellar::setupfile {
namespace {

// The whole number of the field's numeric value, bounded to [low, high].
Checked<int> wholeWithin(std::string_view field, int low, int high) {
    const double whole = numtext::wholeNumber(numtext::numericValue(field));
    if (!std::isfinite(whole) || whole < std::numeric_limits<int>::min() ||
        whole > std::numeric_limits<int>::max()) {
        return {0, FailureCode::NumberTooLarge};
    }
    const int value = static_cast<int>(whole);
    if (value < low || value > high) {
        return {value, FailureCode::ValueRefused};
    }
    return {value, std::nullopt};
}

}  // namespace

Checked<int> parameterSpinValue(std::string_view field) {
    return wholeWithin(field, params::kMinValue, params::kMaxValue);
}

Checked<int> functionIndex(std::string_view field) {
    return wholeWithin(field, 0, static_cast<int>(diagnostics::funkcioEntries.size()) - 1);
}

Checked<std::string> firmwarePart(std::string_view field) {
    // The text must read back as a number too: 15 digits can round the largest doubles up
    // past the range ("1.7976931348623157E+308" shows as "1.79769313486232E+308").
    const double value = numtext::numericValue(field);
    std::string text = numtext::cut(value, std::string::npos);
    if (!std::isfinite(value) || !std::isfinite(numtext::numericValue(text))) {
        return {{}, FailureCode::NumberTooLarge};
    }
    return {std::move(text), std::nullopt};
}

}  // namespace quellar::setupfile
