#include "core/trace/decoder.h"

#include <optional>
#include <utility>

#include "core/board/protocol.h"

namespace quellar::trace {

namespace {

using std::chrono::nanoseconds;

// The pulse generator writes a tick's bytes back to back, far quicker than any PC-Link phase.
constexpr nanoseconds kTickGap = board::kPhase;

// Marks the writes of the generator tick around the write `k` that raised `stepMask`: up to
// three with the direction level before the step, the step held for up to three, and up to two
// with the step dropped again.
void markTick(const std::vector<port::PortWrite>& data, std::size_t k, std::uint8_t stepMask,
              std::vector<bool>& generator) {
    const std::uint8_t high = data[k].value;
    const auto low = static_cast<std::uint8_t>(high & ~stepMask);
    auto adjacent = [&](std::size_t a) { return data[a + 1].time - data[a].time < kTickGap; };
    generator[k] = true;
    for (std::size_t j = k, n = 0; j > 0 && n < 3 && data[j - 1].value == low && adjacent(j - 1);
         --j, ++n) {
        generator[j - 1] = true;
    }
    std::size_t j = k;
    for (std::uint8_t level : {high, low}) {
        for (int n = 0; j + 1 < data.size() && n < 2 && data[j + 1].value == level && adjacent(j);
             ++n) {
            generator[++j] = true;
        }
    }
}

std::vector<bool> findSteps(const std::vector<port::PortWrite>& data, const board::PinMap& pins,
                            std::vector<StepPulse>& steps) {
    std::vector<bool> generator(data.size(), false);
    for (std::size_t k = 1; k < data.size(); ++k) {
        const auto rising = static_cast<std::uint8_t>(data[k].value & ~data[k - 1].value);
        for (const board::Axis axis : board::kAxes) {
            const board::AxisLines lines = board::axisLines(pins, axis);
            if ((rising & lines.step) != 0) {
                steps.push_back({axis, (data[k].value & lines.direction) != 0, data[k].time});
                markTick(data, k, lines.step, generator);
            }
        }
    }
    return generator;
}

UploadMessage uploadMessage(std::span<const std::uint8_t> b) {
    UploadMessage upload{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const std::size_t at = 2 + 4 * axis;
        upload.axes[axis] = {b[at], b[at + 1], b[at + 2], b[at + 3]};
    }
    upload.function = b[14];
    upload.pathSteps = static_cast<std::uint16_t>(b[15] * 256 + b[16]);
    upload.tolerance = b[17];
    upload.fullStep = {(b[18] & 1) != 0, (b[18] & 2) != 0, (b[18] & 4) != 0};
    return upload;
}

bool isUpload(std::span<const LinkByte> b) {
    return b.size() >= board::kUploadLength && b[0].value == board::kUploadStart &&
           b[1].value == 0x00 && b[board::kUploadLength - 1].value == board::kUploadEnd;
}

bool isCoilCommand(std::span<const LinkByte> b) {
    return b.size() >= 3 && board::axisFromCode(b[0].value) && b[1].value == 0x00 &&
           board::coilFromValue(b[2].value);
}

// Splits the bytes of one burst (no pause between them) into messages.
void parseBurst(std::span<const LinkByte> burst, std::vector<Message>& messages) {
    std::optional<Message> raw;
    auto flushRaw = [&] {
        if (raw) {
            messages.push_back(std::move(*raw));
            raw.reset();
        }
    };
    while (!burst.empty()) {
        if (isUpload(burst)) {
            flushRaw();
            std::array<std::uint8_t, board::kUploadLength> values{};
            for (std::size_t i = 0; i < values.size(); ++i) {
                values[i] = burst[i].value;
            }
            messages.push_back(
                {burst[0].time, uploadMessage(values), burst[board::kUploadLength - 1].end});
            burst = burst.subspan(board::kUploadLength);
        } else if (isCoilCommand(burst)) {
            flushRaw();
            messages.push_back({burst[0].time,
                                CoilMessage{*board::axisFromCode(burst[0].value),
                                            *board::coilFromValue(burst[2].value)},
                                burst[2].end});
            burst = burst.subspan(3);
        } else {
            if (!raw) {
                raw = Message{burst[0].time, RawMessage{}};
            }
            std::get<RawMessage>(raw->content).bytes.push_back(burst[0].value);
            raw->end = burst[0].end;
            burst = burst.subspan(1);
        }
    }
    flushRaw();
}

// Collects sampled bits into bytes, and bytes into bursts that a pause separates.
class ByteAssembler {
  public:
    explicit ByteAssembler(DecodedTrace& out) : m_out(out) {}

    void bit(bool level, nanoseconds time) {
        if (m_receiving && time - m_lastEdge > board::kByteGap) {
            finish();
        }
        m_receiving = true;
        m_lastEdge = time;
        if (m_bits == 0) {
            m_byteStart = time;
        }
        if (level) {
            m_value = static_cast<std::uint8_t>(m_value | (1U << m_bits));
        }
        if (++m_bits == 8) {
            m_burst.push_back({m_value, m_byteStart, time});
            m_out.bytes.push_back(m_burst.back());
            m_value = 0;
            m_bits = 0;
        }
    }

    void finish() {
        parseBurst(m_burst, m_out.messages);
        m_burst.clear();
        if (m_bits > 0) {
            m_out.messages.push_back({m_byteStart, FragmentMessage{m_value, m_bits}, m_lastEdge});
        }
        m_value = 0;
        m_bits = 0;
        m_receiving = false;
    }

  private:
    DecodedTrace& m_out;
    std::vector<LinkByte> m_burst;
    bool m_receiving = false;  // a burst has begun
    nanoseconds m_lastEdge{};
    nanoseconds m_byteStart{};
    std::uint8_t m_value = 0;
    int m_bits = 0;
};

}  // namespace

DecodedTrace decodeTrace(std::span<const port::PortWrite> writes, std::uint32_t dataAddress,
                         const board::PinMap& pins) {
    std::vector<port::PortWrite> data;
    for (const port::PortWrite& write : writes) {
        if (write.address == dataAddress) {
            data.push_back(write);
        }
    }
    DecodedTrace out;
    const std::vector<bool> generator = findSteps(data, pins, out.steps);
    const std::uint8_t clockMask = board::bitMask(pins.LinkClock);
    const std::uint8_t dataMask = board::bitMask(pins.LinkData);
    ByteAssembler assembler(out);
    for (std::size_t k = 1; k < data.size(); ++k) {
        if (generator[k]) {
            continue;
        }
        const std::uint8_t before = data[k - 1].value;
        const std::uint8_t now = data[k].value;
        if ((before & clockMask) == 0 && (now & clockMask) != 0) {
            assembler.bit((now & dataMask) != 0, data[k].time);
        }
        if (((before ^ now) & (clockMask | dataMask)) != 0 && k + 1 < data.size()) {
            const nanoseconds length = data[k + 1].time - data[k].time;
            if (length < board::kPhase) {
                out.violations.push_back({data[k].time, length});
            }
        }
    }
    assembler.finish();
    return out;
}

}  // namespace quellar::trace
