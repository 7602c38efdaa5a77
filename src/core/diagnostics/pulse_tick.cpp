/*
 * Performs the port writes of one generator tick: the spindle relay first, then at most one step
 * pulse. The relay is therefore refreshed even when no jog is held or the step is refused. The
 * spacing is consulted before the first data write, so a refused step leaves the data register
 * untouched.
 */
#include "core/diagnostics/pulse_tick.h"

namespace quellar::diagnostics {

namespace {

void writeRepeated(port::Port& port, std::uint32_t address, std::uint8_t value, int times) {
    for (int i = 0; i < times; ++i) {
        port.write(address, value);
    }
}

}  // namespace

void pulseTick(port::Port& port, const board::PinMap& pins, const GeneratorAddresses& addresses,
               bool spindlePressed, const JogFlags& jog, StepTiming timing) {
    const std::uint8_t spindle = board::bitMask(pins.Spindle);
    const std::uint8_t control = port.read(addresses.control);
    port.write(addresses.control,
               static_cast<std::uint8_t>(spindlePressed ? control & ~spindle : control | spindle));

    const auto flag = jog.first();
    if (!flag) {
        return;
    }
    const board::Axis axis = axisOf(*flag);
    // Checked before any data write: the writes after the check only come later.
    if (!timing.spacing.allows(axis, timing.clock.now())) {
        // Refusing only counts; the axis's last step time stays, so refusals do not push the next
        // allowed step further away.
        timing.spacing.refuse();
        return;
    }
    const board::AxisLines lines = board::axisLines(pins, axis);
    std::uint8_t data = 0;
    if (raisesDirection(*flag)) {
        data = lines.direction;
        writeRepeated(port, addresses.data, data, 3);
    }
    data = static_cast<std::uint8_t>(data | lines.step);
    port.write(addresses.data, data);
    // The write above made the edge, so its time is taken here; the two repeats only lengthen the
    // pulse.
    timing.spacing.stepped(axis, timing.clock.now());
    writeRepeated(port, addresses.data, data, 2);
    // Only the step bit drops, so a raised direction line stays up after the tick.
    data = static_cast<std::uint8_t>(data & ~lines.step);
    writeRepeated(port, addresses.data, data, 2);
}

}  // namespace quellar::diagnostics
