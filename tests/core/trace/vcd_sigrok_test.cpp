// A saved trace read by sigrok's SPI decoder: the select wire keeps it in step with the board.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/board/messages.h"
#include "core/diagnostics/jog_flags.h"
#include "core/diagnostics/pulse_tick.h"
#include "core/diagnostics/step_spacing.h"
#include "core/trace/message_marks.h"
#include "core/trace/vcd.h"
#include "link_rig.h"
#include "sigrok_spi.h"

namespace quellar::trace {
namespace {

using namespace std::chrono_literals;
using link_rig::kControl;
using link_rig::kData;

// A session at the board as an operator has one: the port check's wiring walk raises each line
// in turn (the link's clock among them), a Z jog on the test page moves the direction line that
// is also the link's clock, the PC-Link tab drops the link lines, an upload, another jog, a coil
// command. `sent` is what went over the link.
struct Session {
    explicit Session(board::BoardRevision board)
        : revision(board), rig(board), pins(board::pinMap(board)) {
        rig.port.setSink([this](const port::PortWrite& write) { streamed.add(write); });
        rig.link.setMessageMark([this](bool sending) { rig.port.markMessage(sending); });
    }

    void walkTheWiring() {
        for (int bit = 0; bit < 8; ++bit) {
            hold(static_cast<std::uint8_t>(1U << bit), 0);
        }
        hold(0, static_cast<std::uint8_t>(1U << pins.Spindle));
        hold(0, 0);
    }

    void jogZ(diagnostics::JogFlag flag, int ticks) {
        diagnostics::JogFlags jog;
        jog.set(flag);
        diagnostics::StepSpacing spacing(1ms);
        for (int tick = 0; tick < ticks; ++tick) {
            diagnostics::pulseTick(rig.port, pins, {kData, kControl}, false, jog,
                                   {rig.clock, spacing});
            rig.clock.advance(1ms);
        }
        rig.clock.advance(200ms);
    }

    void send(std::span<const std::uint8_t> bytes) {
        ASSERT_EQ(rig.link.idle(), pclink::SendStatus::Sent);
        rig.clock.advance(50ms);
        ASSERT_EQ(rig.link.send(bytes), pclink::SendStatus::Sent);
        sent.insert(sent.end(), bytes.begin(), bytes.end());
        rig.clock.advance(50ms);
    }

    void hold(std::uint8_t data, std::uint8_t control) {
        rig.port.write(kData, data);
        rig.port.write(kControl, control);
        rig.clock.advance(300ms);
    }

    VcdLayout layout() const { return {kData, kControl, revision}; }

    board::BoardRevision revision;
    link_rig::LinkRig rig;
    board::PinMap pins;
    std::ostringstream streamedText;
    VcdStream streamed{streamedText, [this] { return layout(); }, 4096};
    std::vector<std::uint8_t> sent;
};

// What a decoder without the select reads: every rising edge of the clock line is a bit, in one
// stream from the start of the trace to its end.
std::vector<std::uint8_t> everyClockEdge(const std::vector<port::PortWrite>& writes,
                                         const board::PinMap& pins) {
    const auto clock = static_cast<std::uint8_t>(1U << pins.LinkClock);
    const auto data = static_cast<std::uint8_t>(1U << pins.LinkData);
    std::vector<std::uint8_t> bytes;
    std::optional<std::uint8_t> level;
    std::uint8_t value = 0;
    int bits = 0;
    for (const port::PortWrite& write : writes) {
        if (write.address != kData) {
            continue;
        }
        if (level && (*level & clock) == 0 && (write.value & clock) != 0) {
            value =
                static_cast<std::uint8_t>(value | (((write.value & data) != 0 ? 1U : 0U) << bits));
            if (++bits == 8) {
                bytes.push_back(value);
                value = 0;
                bits = 0;
            }
        }
        level = write.value;
    }
    return bytes;
}

class SelectWire : public ::testing::TestWithParam<board::BoardRevision> {};

TEST_P(SelectWire, SigrokReadsTheBytesSentAfterAWiringWalkAndZJogs) {
    const std::optional<std::filesystem::path> sigrok = testing::sigrokCli();
    if (!sigrok) {
        ASSERT_FALSE(testing::sigrokRequired()) << "sigrok-cli is not installed";
        GTEST_SKIP() << "sigrok-cli is not installed";
    }
    Session session(GetParam());
    session.walkTheWiring();
    session.jogZ(diagnostics::JogFlag::ZWithDir, 5);
    session.jogZ(diagnostics::JogFlag::Z, 3);
    board::UploadValues values;
    values.axes.fill({24, 24, 24, 24});
    values.pathSteps = 1000;
    values.tolerance = 1;
    const auto upload = uploadStream(values);
    session.send(upload);
    session.jogZ(diagnostics::JogFlag::ZWithDir, 2);
    const std::array<std::uint8_t, 3> coil{board::axisCode(board::Axis::Z), 0x00, 0x01};
    session.send(coil);

    // Saved as the port monitor and the tool save a trace; the window's --vcd streams the same.
    const std::vector<port::PortWrite>& writes = session.rig.trace();
    std::ostringstream saved;
    writeVcd(saved, writes, session.layout());
    session.rig.port.flushSink();
    session.streamed.finish();
    EXPECT_EQ(session.streamedText.str(), saved.str());

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("quellar_select_" + revisionText(GetParam()) + "_" + std::to_string(getpid()) + ".vcd");
    {
        std::ofstream out(file);
        out << saved.str();
    }
    testing::SpiWires wires{dataSignalName(GetParam(), session.pins.LinkClock),
                            dataSignalName(GetParam(), session.pins.LinkData), "pclink_cs"};
    const auto selected = testing::sigrokSpiBytes(*sigrok, file, wires);
    wires.select.reset();
    const auto unselected = testing::sigrokSpiBytes(*sigrok, file, wires);
    std::filesystem::remove(file);

    EXPECT_EQ(selected, session.sent);
    // Without the select the stray clock edges of the walk and the jogs shift every byte.
    const std::vector<std::uint8_t> shifted = everyClockEdge(writes, session.pins);
    EXPECT_EQ(unselected, shifted);
    EXPECT_NE(shifted, session.sent);
}

INSTANTIATE_TEST_SUITE_P(BothBoards, SelectWire,
                         ::testing::Values(board::BoardRevision::V32, board::BoardRevision::V40),
                         link_rig::revisionName);

}  // namespace
}  // namespace quellar::trace
