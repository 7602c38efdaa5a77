#include "core/trace/vcd.h"

#include <chrono>
#include <optional>

#include "core/port/address_text.h"

namespace quellar::trace {

namespace {

constexpr int kDataWires = 8;
constexpr int kControlWires = 4;
constexpr std::uint8_t kControlMask = 0x0F;

// Identifier codes: data bits 0..7 are '!'..'(', control bits 0..3 follow.
char wireId(int wire) {
    return static_cast<char>('!' + wire);
}

// The wires of a register whose level goes from `before` (none: unknown) to `after` (none:
// unknown, written as x).
void writeChanges(std::ostream& out, std::optional<std::uint8_t> before,
                  std::optional<std::uint8_t> after, int firstWire, int wires) {
    for (int bit = 0; bit < wires; ++bit) {
        const int mask = 1 << bit;
        if (before && after && ((*before ^ *after) & mask) == 0) {
            continue;
        }
        const char level = !after ? 'x' : (*after & mask) != 0 ? '1' : '0';
        out << level << wireId(firstWire + bit) << '\n';
    }
}

}  // namespace

void writeVcd(std::ostream& out, std::span<const port::PortWrite> writes, const VcdLayout& layout) {
    VcdStream stream(
        out, [layout] { return layout; }, writes.size());
    for (const port::PortWrite& write : writes) {
        stream.add(write);
    }
    stream.finish();
}

VcdStream::VcdStream(std::ostream& out, std::function<VcdLayout()> layout, std::size_t lookahead)
    : m_out(out), m_layoutSource(std::move(layout)), m_lookahead(lookahead) {}

void VcdStream::add(const port::PortWrite& write) {
    if (m_layout) {
        writeChange(write);
        return;
    }
    m_held.push_back(write);
    if (m_held.size() >= m_lookahead) {
        writeHeader();
    }
}

void VcdStream::finish() {
    if (!m_layout) {
        writeHeader();
    }
    m_out.flush();
}

void VcdStream::writeHeader() {
    const VcdLayout layout = m_layoutSource();
    m_layout = layout;
    m_dataLevel = layout.dataStart;
    if (layout.controlStart) {
        m_controlLevel = static_cast<std::uint8_t>(*layout.controlStart & kControlMask);
    }
    m_start = layout.start;

    m_out << "$version Quellar port trace $end\n"
          << "$comment " << revisionDisplayText(layout.revision) << ", data register "
          << port::hexAddress(layout.dataAddress) << ", control register "
          << port::hexAddress(layout.controlAddress) << " $end\n"
          << "$timescale 1 us $end\n";
    for (int bit = 0; bit < kDataWires; ++bit) {
        m_out << "$var wire 1 " << wireId(bit) << ' ' << dataSignalName(layout.revision, bit)
              << " $end\n";
    }
    for (int bit = 0; bit < kControlWires; ++bit) {
        m_out << "$var wire 1 " << wireId(kDataWires + bit) << ' '
              << controlSignalName(layout.revision, bit) << " $end\n";
    }
    m_out << "$enddefinitions $end\n#0\n$dumpvars\n";
    writeChanges(m_out, std::nullopt, m_dataLevel, 0, kDataWires);
    writeChanges(m_out, std::nullopt, m_controlLevel, kDataWires, kControlWires);
    m_out << "$end\n";

    for (const port::PortWrite& write : m_held) {
        writeChange(write);
    }
    m_held.clear();
    m_held.shrink_to_fit();
}

void VcdStream::writeChange(const port::PortWrite& write) {
    const bool isData = write.address == m_layout->dataAddress;
    if (!isData && write.address != m_layout->controlAddress) {
        return;
    }
    // Without a start of its own the trace begins at its first write.
    m_start = m_start.value_or(write.time);
    std::optional<std::uint8_t>& level = isData ? m_dataLevel : m_controlLevel;
    const auto value = static_cast<std::uint8_t>(isData ? write.value : write.value & kControlMask);
    if (value == level) {
        return;
    }
    // Counted from 1 µs after the start, so a change in the first microsecond keeps its own
    // stamp instead of being pushed behind the initial values, which would make the phase
    // after it look shorter than it was.
    long long stamp =
        std::chrono::duration_cast<std::chrono::microseconds>(write.time - *m_start).count() + 1;
    if (stamp <= m_lastStamp) {
        stamp = m_lastStamp + 1;
    }
    m_out << '#' << stamp << '\n';
    writeChanges(m_out, level, value, isData ? 0 : kDataWires, isData ? kDataWires : kControlWires);
    level = value;
    m_lastStamp = stamp;
}

}  // namespace quellar::trace
