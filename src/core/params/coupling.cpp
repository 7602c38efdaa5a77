/*
 * Works out how the partner of a clicked T2 or T3 moves and returns it for the caller to apply;
 * limits are judged on the box texts, the move itself on numbers.
 */
#include "core/params/coupling.h"

#include <string>

#include "core/numtext/numtext.h"
#include "core/params/axis.h"

namespace quellar::params {

PartnerStep holdStep(StepDirection direction, double holdPeriod, int clickedValue,
                     std::string_view partnerText, std::string_view clickedText) {
    const bool up = direction == StepDirection::Up;
    const std::string_view partnerLimit = up ? "1" : "255";
    const std::string_view clickedLimit = up ? "255" : "1";

    PartnerStep step;
    step.beepClicked = clickedText == clickedLimit;
    if (partnerText == partnerLimit) {
        step.beepPartner = true;
        return step;
    }
    step.movePartner = true;
    // Up, period 48, clicked 24: the partner gets 48 - 24 - 1 = 23, which makes up for the clicked
    // value's step to 25.
    step.partnerText = numtext::cut(holdPeriod - clickedValue + (up ? -1 : 1), 3);
    // Read back from the cut text, so that box and spin button agree: 23.7 is cut to "23." and
    // gives 23.
    const double count = numtext::wholeNumber(numtext::numericValue(step.partnerText));
    if (count >= kMinValue && count <= kMaxValue) {
        step.partnerValue = static_cast<int>(count);
        return step;
    }
    // A falling step onto 256 is the ordinary case of this: the partner ends on 255.
    step.partnerValue = count > kMaxValue ? kMaxValue : kMinValue;
    step.partnerText = std::to_string(step.partnerValue);
    return step;
}

}  // namespace quellar::params
