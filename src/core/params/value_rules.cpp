#include "core/params/value_rules.h"

#include "core/numtext/numtext.h"
#include "core/params/axis.h"

namespace quellar::params {

void spinValueChanged(ValueControls& controls, int index) {
    controls.markModified();
    // A count is at most three digits.
    controls.setValueText(index, numtext::cut(controls.spinValue(index), 3));
    controls.recomputeFigures();
}

void valueTextChanged(ValueControls& controls, int index) {
    if (kindOf(index) == Kind::T2) {
        controls.redrawHoldCaptions();
    }
}

}  // namespace quellar::params
