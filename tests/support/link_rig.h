#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/board/pin_map.h"
#include "core/pclink/line_history.h"
#include "core/pclink/pclink.h"
#include "core/port/port_write.h"
#include "core/port/simulated_port.h"
#include "core/trace/recording_port.h"
#include "fake_clock.h"

namespace quellar::board {

inline void PrintTo(BoardRevision revision, std::ostream* out) {
    *out << revisionDisplayText(revision);
}

}  // namespace quellar::board

namespace quellar::link_rig {

// Names the cases of a test that runs on both boards.
inline std::string revisionName(const ::testing::TestParamInfo<board::BoardRevision>& info) {
    return info.param == board::BoardRevision::V40 ? "V40" : "V32";
}

inline constexpr std::uint32_t kData = 0x378;
inline constexpr std::uint32_t kControl = 0x37A;

// A port whose writes take time to return, as a slow parallel-port driver's do.
class SlowPort final : public port::Port {
  public:
    SlowPort(timing::FakeClock& clock, std::chrono::nanoseconds writeTime)
        : m_clock(clock), m_writeTime(writeTime) {}

    std::uint8_t read(std::uint32_t address) override { return m_registers.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override {
        m_clock.advance(m_writeTime);
        m_registers.write(address, value);
    }

  private:
    timing::FakeClock& m_clock;
    std::chrono::nanoseconds m_writeTime;
    port::SimulatedPort m_registers;
};

// What the link knows of the lines before the test's first write.
enum class Lines {
    // Idled at the start, a second before the test begins, as the window's start-up does.
    IdleAndQuiet,
    // Nothing: no write of this process has reached them, as in a tool or a watchdog.
    Unknown,
};

// PC-Link on a recorded, simulated port at 0x378 with a fake clock: nothing really sleeps. The
// test begins at 1 s; the record holds the test's writes only.
struct LinkRig {
    explicit LinkRig(board::BoardRevision revision = board::BoardRevision::V40,
                     std::chrono::nanoseconds writeTime = {}, Lines known = Lines::IdleAndQuiet)
        : port(std::make_unique<SlowPort>(clock, writeTime), clock),
          lines(port, clock),
          link(
              lines, clock, board::pinMap(revision), [this] { return address; }, &lines) {
        if (known == Lines::IdleAndQuiet) {
            EXPECT_EQ(link.idle(), pclink::SendStatus::Sent);
        }
        clock.advance(std::chrono::seconds(1));
        port.setRecording(true);
    }

    const std::vector<port::PortWrite>& trace() const { return port.trace(); }

    timing::FakeClock clock;
    trace::RecordingPort port;
    pclink::LineHistory lines;
    std::optional<std::uint32_t> address = kData;
    pclink::PcLink link;
};

// Writes `values` to the data register 2 us apart from `start` on, as the pulse generator
// writes a tick.
inline void appendBurst(std::vector<port::PortWrite>& trace,
                        std::initializer_list<std::uint8_t> values,
                        std::chrono::nanoseconds start) {
    for (std::uint8_t value : values) {
        trace.push_back({kData, value, start});
        start += std::chrono::microseconds(2);
    }
}

}  // namespace quellar::link_rig
