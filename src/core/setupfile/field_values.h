#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/setupfile/failure.h"

// What a field of a setup file means for the control it is applied to. The window and the
// command-line tool apply values through these rules alike.
namespace quellar::setupfile {

template <typename T>
struct Checked {
    T value{};
    std::optional<FailureCode> failure;  // set when the value cannot be applied

    bool ok() const { return !failure.has_value(); }
};

// Lines 1 to 12: the spin value, the whole number of the field's numeric value. A number
// outside 1..255 is refused rather than brought to a limit: the board would run with a timing
// nobody chose, and the refusal tells the operator that the file is not what it should be.
Checked<int> parameterSpinValue(std::string_view field);

// Line 13: the index of the special function. An index outside 0..5 (-1 included, which
// would leave no entry selected for the upload) is refused, and `Funkcio` keeps its entry.
Checked<int> functionIndex(std::string_view field);

// Lines 17 to 19: a part of the firmware version, the number text without its leading blank
// of the field's numeric value (" 5" gives "5", "abc" gives "0").
Checked<std::string> firmwarePart(std::string_view field);

// Lines 20 to 22: a full-step switch is checked by a capital "E" alone.
inline bool fullStepChecked(std::string_view field) {
    return field == "E";
}

}  // namespace quellar::setupfile
