#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "cli_fixture.h"
#include "core/port/port_record.h"
#include "setup_text.h"
#include "wire_reader.h"

// The tool's messages read on both clock edges, as the board may sample on either. The record
// port reads each register at its last recorded value, so a record that ends with a link line
// high starts the tool on that line high, as a jog or the direct bits of the window leave it.
namespace quellar::cli::testing {
namespace {

using namespace std::chrono_literals;
using quellar::testing::described;
using quellar::testing::firstMessageFrom;
using quellar::testing::kPcbV32Link;
using quellar::testing::kPcbV4Link;
using quellar::testing::lastMessage;
using quellar::testing::LinkBits;
using quellar::testing::readOnBothEdges;
using quellar::testing::readWire;
using quellar::testing::WireMessage;

constexpr std::uint32_t kData = 0x378;
// A data bit that carries no signal on either revision: the tool's writes keep it, which shows
// that they start from the recorded byte.
constexpr std::uint8_t kSpareBit = 0x08;

const std::vector<std::uint8_t> kOff{99, 0, 16, 110, 0, 16, 120, 0, 16};

struct Start {
    const char* name;
    const char* pcb;
    LinkBits bits;
    std::optional<std::uint8_t> recorded;  // the last data byte of the record; none: no record
};

struct Command {
    const char* name;
    const char* command;
    const std::vector<std::uint8_t>* meant;
};

void PrintTo(const Start& start, std::ostream* out) {
    *out << start.name;
}

void PrintTo(const Command& command, std::ostream* out) {
    *out << command.name;
}

// A fresh record and the data line high read the same on both edges whatever the tool does
// first. From a clock line high the tool's idling write makes a falling edge: one bit too many
// for a board that samples on it, unless the pause after it is longer than the board's gap.
const Start kStarts[] = {
    {"FreshRecord", "40", kPcbV4Link, std::nullopt},
    {"DataHigh", "40", kPcbV4Link, kSpareBit | 0x20},
    {"ClockHigh", "40", kPcbV4Link, kSpareBit | 0x80},
    {"DataAndClockHigh", "40", kPcbV4Link, kSpareBit | 0xA0},
    {"ClockHighPcbV32", "32", kPcbV32Link, kSpareBit | 0x04},
    {"DataAndClockHighPcbV32", "32", kPcbV32Link, kSpareBit | 0x24},
};

const Command kCommands[] = {
    {"Upload", "upload", &kStartUpUpload},
    {"Off", "off", &kOff},
};

port::PortRecord recordAt(const std::string& path) {
    std::ifstream in(path);
    return port::readPortRecord(in);
}

std::size_t recordedLines(const std::string& path) {
    return recordAt(path).writes.size();
}

class ToolWire : public CliTest,
                 public ::testing::WithParamInterface<std::tuple<Start, Command>> {};

TEST_P(ToolWire, MessageReadsTheSameOnBothEdges) {
    const auto [recordStart, command] = GetParam();
    const std::string record = path("port.rec");
    if (recordStart.recorded) {
        // A second before the tool starts: far more than the board's gap.
        const auto earlier = std::chrono::steady_clock::now().time_since_epoch() - 1s;
        file("port.rec", port::recordLine({kData, *recordStart.recorded, earlier}, ::getpid()));
    }
    std::vector<std::string> args{command.command};
    if (std::string_view(command.command) == "upload") {
        args.push_back(file("start.pwm", setupText()));
    }
    args.insert(args.end(), {"--port", "record:" + record, "--pcb", recordStart.pcb});
    const ToolRun result = run(args);
    ASSERT_EQ(result.status, 0) << result.err;

    const port::PortRecord written = recordAt(record);
    EXPECT_FALSE(written.badLine);
    const std::size_t from = recordStart.recorded ? 1 : 0;
    ASSERT_GT(written.writes.size(), from);
    if (recordStart.recorded) {
        ASSERT_EQ(written.writes[from].write.value & kSpareBit, kSpareBit)
            << "the tool did not start from the recorded byte";
    }
    const std::vector<WireMessage> wire =
        readWire(port::portWrites(written), kData, recordStart.bits);
    const WireMessage* read = firstMessageFrom(wire, from);
    EXPECT_TRUE(readOnBothEdges(read, *command.meant));
    std::printf("cli-wire-table: %-22s %-6s %s\n", recordStart.name, command.name,
                described(read).c_str());
}

INSTANTIATE_TEST_SUITE_P(StartsAndCommands, ToolWire,
                         ::testing::Combine(::testing::ValuesIn(kStarts),
                                            ::testing::ValuesIn(kCommands)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The tool stopped for longer than the board's gap in the middle of an upload: the board has
// dropped what it had, so the tool warns that the transfer broke off, switches the board off
// and ends with status 6.
TEST_F(CliTest, UploadCutByAStopIsToldAndFollowedByTheOff) {
    const std::string record = path("port.rec");
    const StartedTool tool =
        start({"upload", file("start.pwm", setupText()), "--port", "record:" + record});
    ASSERT_GT(tool.pid, 0);
    // The idling write and a few bits into the eleventh of the twenty bytes.
    for (int wait = 0; wait < 5000 && recordedLines(record) < 251; ++wait) {
        std::this_thread::sleep_for(1ms);
    }
    ::kill(tool.pid, SIGSTOP);
    std::this_thread::sleep_for(1200ms);
    ::kill(tool.pid, SIGCONT);
    const ToolRun result = finishTool(tool);

    const port::PortRecord written = recordAt(record);
    std::optional<std::size_t> cut;
    for (std::size_t i = 1; !cut && i < written.writes.size(); ++i) {
        if (written.writes[i].write.time - written.writes[i - 1].write.time > 1s) {
            cut = i;
        }
    }
    ASSERT_TRUE(cut && *cut < 481) << "the stop did not fall inside the upload";
    EXPECT_EQ(result.status, 6) << result.err;
    EXPECT_THAT(result.err,
                ::testing::HasSubstr("quellar-cli: figyelmeztetés: Az átvitel megszakadt"));
    const std::vector<WireMessage> wire = readWire(port::portWrites(written), kData, kPcbV4Link);
    const WireMessage* last = lastMessage(wire);
    ASSERT_NE(last, nullptr);
    EXPECT_GT(last->firstWrite, *cut) << "nothing was sent after the cut";
    EXPECT_TRUE(readOnBothEdges(last, kOff));
}

}  // namespace
}  // namespace quellar::cli::testing
