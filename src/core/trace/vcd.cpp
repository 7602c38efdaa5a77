#include "core/trace/vcd.h"

#include <chrono>
#include <optional>
#include <utility>

#include "core/port/address_text.h"
#include "core/trace/message_marks.h"

namespace quellar::trace {

namespace {

constexpr int kDataWires = 8;
constexpr int kControlWires = 4;
constexpr std::uint8_t kControlMask = 0x0F;
// High while a PC-Link message is being sent, like the chip select of a serial bus: a logic
// analyser's decoder starts its bit count afresh at each message, whatever else moved the link's
// clock line before (a step line shares it, and the wiring walk raises it).
constexpr int kSelectWire = kDataWires + kControlWires;
constexpr const char* kSelectName = "pclink_cs";

// Identifier codes: data bits 0..7 are '!'..'(', control bits 0..3 follow, then the select wire.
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
    const std::vector<port::PortWrite> marked =
        withMessageMarks(writes, layout.dataAddress, board::pinMap(layout.revision));
    VcdStream stream(
        out, [layout] { return layout; }, marked.size());
    for (const port::PortWrite& write : marked) {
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
    m_out << "$var wire 1 " << wireId(kSelectWire) << ' ' << kSelectName << " $end\n";
    m_out << "$enddefinitions $end\n#0\n$dumpvars\n";
    writeChanges(m_out, std::nullopt, m_dataLevel, 0, kDataWires);
    writeChanges(m_out, std::nullopt, m_controlLevel, kDataWires, kControlWires);
    writeChanges(m_out, std::nullopt, m_selectLevel, kSelectWire, 1);
    m_out << "$end\n";

    for (const port::PortWrite& write : m_held) {
        writeChange(write);
    }
    m_held.clear();
    m_held.shrink_to_fit();
}

void VcdStream::writeChange(const port::PortWrite& write) {
    if (isMessageMark(write)) {
        markMessage(write.value != 0);
        return;
    }
    const bool isData = write.address == m_layout->dataAddress;
    if (!isData && write.address != m_layout->controlAddress) {
        return;
    }
    // Without a start of its own the trace begins at its first write.
    m_start = m_start.value_or(write.time);
    // A marked message starts with its first write to the data register.
    const bool selects = isData && std::exchange(m_messageStarts, false);
    std::optional<std::uint8_t>& level = isData ? m_dataLevel : m_controlLevel;
    const auto value = static_cast<std::uint8_t>(isData ? write.value : write.value & kControlMask);
    if (value == level && !selects) {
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
    if (selects) {
        writeChanges(m_out, m_selectLevel, 1, kSelectWire, 1);
        m_selectLevel = 1;
    }
    m_lastStamp = stamp;
}

// The sender marks just before its first write and after the hold of its last one; the wire
// spans the message's own writes, from the first to the last, and shares their time stamps, so
// that no phase of the link lines looks shorter than it was.
void VcdStream::markMessage(bool sending) {
    if (sending) {
        m_messageStarts = true;
    } else if (m_messageStarts) {
        m_messageStarts = false;  // nothing was written
    } else if (m_selectLevel != 0) {
        // In the stamp of the message's last change, the clock's drop after its last bit.
        writeChanges(m_out, m_selectLevel, 0, kSelectWire, 1);
        m_selectLevel = 0;
    }
}

}  // namespace quellar::trace
