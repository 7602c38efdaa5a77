#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quellar::diagnostics {

// The timer interval that the step rate typed into `Seb` asks for, and the text `Seb` must show
// instead when the typed rate cannot be run as typed.
struct PulseRate {
    int intervalMs;
    std::optional<std::string> rewrittenText;
};

// A rate below 1 step/s (or no number at all) runs as 1 step/s and is rewritten to "1". The
// interval is the whole number of 1000 / rate ms, so 2000 steps/s and more would round to 0 and
// the generator would look switched on while producing nothing: such rates run at the shortest
// interval, 1 ms, and are rewritten to "1000" so the operator sees the rate actually produced.
PulseRate pulseRateFromText(std::string_view sebText);

}  // namespace quellar::diagnostics
