/*
 * Writes a trace of port writes as a VCD waveform of eight data and four control wires. It passes
 * over the writes twice: first to find the starting levels and time, which the header needs, then
 * to print each change after them. Writes to other addresses are ignored, and the list must be in
 * time order.
 */
#include "link/vcd.h"

#include <chrono>
#include <optional>

#include "link/address_text.h"

namespace quellar::link {

namespace {

constexpr int kDataWires = 8;
constexpr int kControlWires = 4;
constexpr std::uint8_t kControlMask = 0x0F;

// Identifier codes: data bits 0..7 are '!'..'(', control bits 0..3 follow.
char wireId(int wire) {
    return static_cast<char>('!' + wire);
}

// Prints one line for each bit that differs: data going from 0x01 to 0x04 gives "0!" and "1#".
// Bits from `wires` up are not looked at.
void writeChanges(std::ostream& out, std::uint8_t before, std::uint8_t after, int firstWire,
                  int wires) {
    for (int bit = 0; bit < wires; ++bit) {
        const int mask = 1 << bit;
        if (((before ^ after) & mask) != 0) {
            out << ((after & mask) != 0 ? '1' : '0') << wireId(firstWire + bit) << '\n';
        }
    }
}

}  // namespace

void writeVcd(std::ostream& out, std::span<const PortWrite> writes, const VcdLayout& layout) {
    std::optional<std::chrono::nanoseconds> start;
    std::optional<std::uint8_t> data;
    std::optional<std::uint8_t> control;
    for (const PortWrite& write : writes) {
        // The first write to each register supplies its initial level, even when it comes well
        // after the start. The start itself is the first write to either register.
        if (write.address == layout.dataAddress && !data) {
            data = write.value;
        } else if (write.address == layout.controlAddress && !control) {
            control = static_cast<std::uint8_t>(write.value & kControlMask);
        } else {
            continue;
        }
        start = start.value_or(write.time);
    }
    // A register that is not written at all is shown at 0.
    std::uint8_t dataLevel = data.value_or(0);
    std::uint8_t controlLevel = control.value_or(0);

    out << "$version Quellar port trace $end\n"
        << "$comment " << revisionDisplayText(layout.revision) << ", data register "
        << hexAddress(layout.dataAddress) << ", control register "
        << hexAddress(layout.controlAddress) << " $end\n"
        << "$timescale 1 us $end\n";
    for (int bit = 0; bit < kDataWires; ++bit) {
        out << "$var wire 1 " << wireId(bit) << ' ' << dataSignalName(layout.revision, bit)
            << " $end\n";
    }
    for (int bit = 0; bit < kControlWires; ++bit) {
        out << "$var wire 1 " << wireId(kDataWires + bit) << ' '
            << controlSignalName(layout.revision, bit) << " $end\n";
    }
    out << "$enddefinitions $end\n#0\n$dumpvars\n";
    // Against its complement every bit counts as changed, so the initial dump lists all wires.
    writeChanges(out, static_cast<std::uint8_t>(~dataLevel), dataLevel, 0, kDataWires);
    writeChanges(out, static_cast<std::uint8_t>(~controlLevel), controlLevel, kDataWires,
                 kControlWires);
    out << "$end\n";

    long long lastStamp = 0;
    for (const PortWrite& write : writes) {
        const bool isData = write.address == layout.dataAddress;
        if (!isData && write.address != layout.controlAddress) {
            continue;
        }
        std::uint8_t& level = isData ? dataLevel : controlLevel;
        const auto value =
            static_cast<std::uint8_t>(isData ? write.value : write.value & kControlMask);
        // This also drops the write that supplied the initial level, unless the register has
        // changed since.
        if (value == level) {
            continue;
        }
        // Counted from 1 µs after the start, so a change in the first microsecond keeps its own
        // stamp instead of being pushed behind the initial values, which would make the phase
        // after it look shorter than it was.
        long long stamp =
            std::chrono::duration_cast<std::chrono::microseconds>(write.time - *start).count() + 1;
        // Stamps must rise: changes at 5.2 and 5.7 µs both come to 6, so the second becomes 7, and
        // one at 6.1 µs then moves to 8.
        if (stamp <= lastStamp) {
            stamp = lastStamp + 1;
        }
        out << '#' << stamp << '\n';
        writeChanges(out, level, value, isData ? 0 : kDataWires,
                     isData ? kDataWires : kControlWires);
        level = value;
        lastStamp = stamp;
    }
}

}  // namespace quellar::link
