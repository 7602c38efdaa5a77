#include "core/diagnostics/tuning_rules.h"

#include <optional>

#include "core/diagnostics/tuning_figures.h"

namespace quellar::diagnostics {

void utTextChanged(TuningControls& controls) {
    if (const std::optional<std::string> limited = limitUt(controls.utText())) {
        controls.setUtText(*limited);
    }
    controls.setUtfolle(utSpinValue(controls.utText()));
}

void utfolleChanged(TuningControls& controls) {
    controls.setUtText(utTextOfSpin(controls.utfolle()));
}

void turesTextChanged(TuningControls& controls) {
    if (const std::optional<std::string> limited = limitTures(controls.turesText())) {
        controls.setTuresText(*limited);
    }
    controls.setTuresfolle(turesSpinValue(controls.turesText()));
}

void turesfolleChanged(TuningControls& controls) {
    controls.setTuresText(turesTextOfSpin(controls.turesfolle()));
}

}  // namespace quellar::diagnostics
