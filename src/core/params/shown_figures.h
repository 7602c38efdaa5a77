#pragma once

#include <array>
#include <string>

#include "core/params/axis.h"
#include "core/params/edition.h"

namespace quellar::params {

// The three captions of one axis on the page "Motor Setup": the hold-branch frequency and duty,
// `Csucsf` (peak step rate) and `Nhatar` (current limiting rate).
struct AxisCaptions {
    std::string hold;
    std::string peak;
    std::string limit;

    bool operator==(const AxisCaptions&) const = default;
};

// The figures of one axis behind its captions; the window keeps them for the hold-branch
// coupling and the later redraws.
struct AxisFigures {
    double holdPeriod = 0;
    double peakRate = 0;
    double limitRate = 0;
    AxisCaptions captions;

    bool operator==(const AxisFigures&) const = default;
};

using ShownFigures = std::array<AxisFigures, kAxisCount>;
using ShownCaptions = std::array<AxisCaptions, kAxisCount>;

// The figures of all three axes from the twelve value-box texts (not the spin values: a "12.4"
// that the spin button took as 12 without moving stays "12.4" in its box and in the figures).
ShownFigures figuresOf(const std::array<std::string, kValueCount>& texts, double timeBase,
                       Edition edition);

// The hold captions of all three axes redrawn from the kept hold periods and the current T3
// texts; the T2 texts are not read, and the kept figures and the rate captions stay.
void redrawHoldCaptions(ShownFigures& figures, const std::array<std::string, kValueCount>& texts,
                        double timeBase);

ShownCaptions captionsOf(const ShownFigures& figures);

}  // namespace quellar::params
