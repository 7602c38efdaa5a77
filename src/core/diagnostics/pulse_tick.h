#pragma once

#include <cstdint>

#include "core/board/pin_map.h"
#include "core/diagnostics/jog_flags.h"
#include "core/diagnostics/step_spacing.h"
#include "core/port/port.h"
#include "core/timing/clock.h"

namespace quellar::diagnostics {

// The two registers the generator drives, as stored when it was switched on.
struct GeneratorAddresses {
    std::uint32_t data;     // `LptBase`
    std::uint32_t control;  // `LptControl`
};

// The clock the step writes are timed on, and the spacing kept between them.
struct StepTiming {
    timing::Clock& clock;
    StepSpacing& spacing;
};

// One tick of the step-pulse generator. The spindle relay line is refreshed on every tick by a
// read-modify-write of the control register, which keeps its other bits; the relay sits on an
// inverted control line, so a pressed `SpindleGomb` clears its bit. Then the held jog of highest
// priority, if any, gets one step pulse on a data byte built from 0: the direction line (when the
// jog raises it) settled for three writes, the step line high for three writes, low for two. The
// repeated writes are the pulse timing, so every one of them goes to the port. A step that would
// come closer than half an interval to the axis's last one is left out (see StepSpacing).
void pulseTick(port::Port& port, const board::PinMap& pins, const GeneratorAddresses& addresses,
               bool spindlePressed, const JogFlags& jog, StepTiming timing);

}  // namespace quellar::diagnostics
