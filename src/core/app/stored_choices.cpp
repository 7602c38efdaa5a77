/*
 * Stateless conversions between settings text and window values, which absorb absent or damaged
 * text instead of reporting an error.
 */
#include "core/app/stored_choices.h"

#include "core/numtext/numtext.h"

namespace quellar::app {

std::optional<int> lptIndexFromStored(std::optional<std::string_view> stored, int itemCount) {
    if (!stored) {
        return 0;
    }
    // Kept as a double until the range check, because converting NaN or a huge value to int is
    // undefined.
    const double index = numtext::wholeNumber(numtext::numericValue(*stored));
    if (index == -1) {
        return std::nullopt;
    }
    // A NaN fails both comparisons and lands on the first item too.
    if (index >= 0 && index < itemCount) {
        return static_cast<int>(index);
    }
    return 0;
}

std::string lptStoredText(std::optional<int> index) {
    return numtext::numberText(index.value_or(-1));
}

std::string stepRateFromStored(std::optional<std::string_view> stored) {
    return std::string(stored.value_or(kDefaultStepRate));
}

bool inversionFromStored(std::optional<std::string_view> stored) {
    // The comparison is exact, so even " 0" reads as on.
    return stored.has_value() && *stored != "0";
}

std::string inversionStoredText(bool inverted) {
    return inverted ? "1" : "0";
}

}  // namespace quellar::app
