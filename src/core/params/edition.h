#pragma once

#include <string>

// The two firmware editions of the driver board. The edition sets the PWM time base that turns
// every count into a time, and the labels that name the firmware and its excitation.
namespace quellar::params {

// Vorel: full steps, hybrid PWM. Tamax: half steps, native PWM.
enum class Edition { Vorel, Tamax };

// Seconds per count. The Tamax base is exactly 33 us, not 1/30000 s: the figures are
// computed with this value.
inline constexpr double kVorelTimeBase = 0.0001;
inline constexpr double kTamaxTimeBase = 0.000033;

// The time base that selecting the edition sets.
double selectionTimeBase(Edition edition);

// The caption of the label `lepes`.
std::string lepesCaption(Edition edition);

// The caption of the label `Cim`, with the PWM base frequency in kHz cut to five characters
// ("10", "30.30").
std::string cimCaption(Edition edition, double timeBase);

struct EditionChoice {
    Edition edition;
    double timeBase;

    bool operator==(const EditionChoice&) const = default;
};

// The edition and time base that a setup file's firmware major number implies: above 3 the
// current Tamax firmware, above 2 up to 3 the older Tamax firmware on the 100 us base, and
// Vorel for everything else (a major that is no number reads as 0).
EditionChoice editionForMajor(double major);

}  // namespace quellar::params
