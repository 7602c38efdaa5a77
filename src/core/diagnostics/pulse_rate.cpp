#include "core/diagnostics/pulse_rate.h"

#include "core/numtext/numtext.h"

namespace quellar::diagnostics {

PulseRate pulseRateFromText(std::string_view sebText) {
    const double rate = numtext::numericValue(sebText);
    // Written as a negated test so that a value that is not a number falls here too.
    if (!(rate >= 1.0)) {
        return {1000, "1"};
    }
    const double interval = numtext::wholeNumber(1000.0 / rate);
    if (interval < 1.0) {
        return {1, "1000"};
    }
    return {static_cast<int>(interval), std::nullopt};
}

}  // namespace quellar::diagnostics
