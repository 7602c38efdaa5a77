#pragma once

#include <string>
#include <string_view>

// The constant hold-branch frequency mode: an arrow click on T2 or T3 of an axis first moves
// the other one of the pair by one count the opposite way, so that T2 + T3, and with it the
// hold-branch frequency, stays put while only the duty moves.
namespace quellar::params {

enum class StepDirection { Up, Down };

// What the window does to the partner before the clicked value moves.
struct PartnerStep {
    // Set the partner's box text to partnerText, then its spin button to partnerValue.
    bool movePartner = false;
    std::string partnerText;
    int partnerValue = 0;
    // The partner stands at its limit and stays; beep.
    bool beepPartner = false;
    // The clicked value stands at its limit and will not move; beep.
    bool beepClicked = false;
};

// holdPeriod is the stored T2 + T3 of the axis, clickedValue the spin value of the clicked
// button before the click, and the two texts are the current texts of the partner's and the
// clicked value's boxes. The partner's new text is the remaining count cut to three characters.
// A partner count outside 1..255 (only reachable when a setup file left texts that differ
// from the spin values) is held at the nearer limit, its text then being that limit's digits,
// so the spin button is never asked for a value it cannot take.
PartnerStep holdStep(StepDirection direction, double holdPeriod, int clickedValue,
                     std::string_view partnerText, std::string_view clickedText);

}  // namespace quellar::params
