#include "core/trace/vcd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/board/messages.h"
#include "core/trace/message_marks.h"
#include "link_rig.h"
#include "sigrok_spi.h"

namespace quellar::trace {
namespace {

using namespace std::chrono_literals;
using link_rig::kControl;
using link_rig::kData;
using link_rig::LinkRig;

// The parts of a dump that viewers read: wire names, initial levels and the timed changes.
struct ParsedVcd {
    std::vector<std::string> header;     // lines before the first time stamp, $var lines excepted
    std::vector<std::string> wires;      // names in the order declared
    std::map<std::string, int> initial;  // -1: x, unknown
    std::vector<std::pair<long long, std::map<std::string, int>>> changes;
};

ParsedVcd parse(const std::string& text) {
    ParsedVcd vcd;
    std::map<std::string, std::string> names;
    std::istringstream lines(text);
    std::string line;
    bool inDump = false;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "$var") {
            std::string type, width, id, name;
            words >> type >> width >> id >> name;
            names[id] = name;
            vcd.wires.push_back(name);
        } else if (first == "$dumpvars") {
            inDump = true;
        } else if (first == "$end") {
            inDump = false;
        } else if (!first.empty() && first[0] == '#') {
            if (first != "#0") {
                vcd.changes.push_back({std::stoll(first.substr(1)), {}});
            }
        } else if (!first.empty() && (first[0] == '0' || first[0] == '1' || first[0] == 'x')) {
            auto& target = inDump ? vcd.initial : vcd.changes.back().second;
            target[names[first.substr(1)]] = first[0] == 'x' ? -1 : first[0] - '0';
        } else if (vcd.changes.empty()) {
            vcd.header.push_back(line);
        }
    }
    return vcd;
}

std::string dump(const std::vector<port::PortWrite>& writes, board::BoardRevision revision) {
    std::ostringstream out;
    writeVcd(out, writes, {link_rig::kData, link_rig::kControl, revision});
    return out.str();
}

std::string dump(const std::vector<port::PortWrite>& writes, const VcdLayout& layout) {
    std::ostringstream out;
    writeVcd(out, writes, layout);
    return out.str();
}

TEST(Vcd, HeaderDeclaresThirteenNamedWiresAtTopLevel) {
    const ParsedVcd vcd = parse(dump({}, board::BoardRevision::V40));
    EXPECT_EQ(vcd.wires, (std::vector<std::string>{"D0", "ZStep", "XDir", "D3", "YStep",
                                                   "YDir_LinkData", "XStep", "ZDir_LinkClock", "C0",
                                                   "Spindle", "C2", "C3", "pclink_cs"}));
    EXPECT_NE(std::find(vcd.header.begin(), vcd.header.end(), "$timescale 1 us $end"),
              vcd.header.end());
    EXPECT_NE(std::find(vcd.header.begin(), vcd.header.end(), "$enddefinitions $end"),
              vcd.header.end());
    for (const std::string& line : vcd.header) {
        EXPECT_EQ(line.find("$scope"), std::string::npos) << line;
    }
    EXPECT_EQ(vcd.initial.size(), 13U);
    EXPECT_TRUE(vcd.changes.empty());
}

// Nothing was known before the first write: every wire starts at x, and the first write of
// each register is a change like any other, never pushed back to time 0.
TEST(Vcd, WiresStartUnknownAndTheFirstWritesAreChanges) {
    const std::vector<port::PortWrite> writes{
        {link_rig::kControl, 0xF2, 5s},         // only bits 0..3 are control lines
        {link_rig::kData, 0x24, 5s + 10us},     //
        {0x3BC, 0xFF, 5s + 20us},               // another port: not shown
        {link_rig::kData, 0x24, 5s + 30us},     // no change: no time stamp
        {link_rig::kData, 0xA0, 5s + 1500us},   //
        {link_rig::kControl, 0x00, 5s + 2ms}};  //
    const ParsedVcd vcd = parse(dump(writes, board::BoardRevision::V32));
    ASSERT_EQ(vcd.initial.size(), 13U);
    for (const auto& [wire, level] : vcd.initial) {
        // No message is being sent before the trace starts; the pins are unknown.
        EXPECT_EQ(level, wire == "pclink_cs" ? 0 : -1) << wire;
    }
    ASSERT_EQ(vcd.changes.size(), 4U);
    // The writes count from 1 µs after the first one.
    EXPECT_EQ(vcd.changes[0].first, 1);
    EXPECT_EQ(vcd.changes[0].second,
              (std::map<std::string, int>{{"C0", 0}, {"Spindle", 1}, {"C2", 0}, {"C3", 0}}));
    EXPECT_EQ(vcd.changes[1].first, 11);
    EXPECT_EQ(vcd.changes[1].second.size(), 8U);
    EXPECT_EQ(vcd.changes[1].second.at("ZDir_LinkClock"), 1);
    EXPECT_EQ(vcd.changes[1].second.at("XStep"), 0);
    EXPECT_EQ(vcd.changes[2].first, 1501);
    EXPECT_EQ(vcd.changes[2].second,
              (std::map<std::string, int>{{"ZDir_LinkClock", 0}, {"XStep", 1}}));
    EXPECT_EQ(vcd.changes[3].first, 2001);
    EXPECT_EQ(vcd.changes[3].second, (std::map<std::string, int>{{"Spindle", 0}}));
}

// Levels known at the trace's start stand at time 0 and the time counts from that start; a
// register with no known level stays x until written.
TEST(Vcd, WiresStartAtTheLevelsKnownAtTheStart) {
    const std::vector<port::PortWrite> writes{{link_rig::kData, 0x04, 5s + 3ms},
                                              {link_rig::kControl, 0x00, 5s + 4ms}};
    const ParsedVcd vcd = parse(dump(writes, {.dataAddress = link_rig::kData,
                                              .controlAddress = link_rig::kControl,
                                              .revision = board::BoardRevision::V32,
                                              .dataStart = 0x80,
                                              .start = 5s}));
    EXPECT_EQ(vcd.initial.at("XStep"), 1);
    EXPECT_EQ(vcd.initial.at("ZDir_LinkClock"), 0);
    EXPECT_EQ(vcd.initial.at("Spindle"), -1);
    ASSERT_EQ(vcd.changes.size(), 2U);
    EXPECT_EQ(vcd.changes[0].first, 3001);
    EXPECT_EQ(vcd.changes[0].second,
              (std::map<std::string, int>{{"XStep", 0}, {"ZDir_LinkClock", 1}}));
    EXPECT_EQ(vcd.changes[1].first, 4001);
    EXPECT_EQ(vcd.changes[1].second.size(), 4U);
}

TEST(Vcd, PulsesShorterThanAMicrosecondStayVisible) {
    const std::vector<port::PortWrite> writes{{link_rig::kData, 0x00, 0ns},
                                              {link_rig::kData, 0x40, 100ns},
                                              {link_rig::kData, 0x00, 300ns},
                                              {link_rig::kData, 0x40, 3us}};
    const ParsedVcd vcd = parse(dump(writes, board::BoardRevision::V40));
    ASSERT_EQ(vcd.changes.size(), 4U);
    EXPECT_EQ(vcd.changes[0].first, 1);
    EXPECT_EQ(vcd.changes[1].first, 2);
    EXPECT_EQ(vcd.changes[2].first, 3);
    EXPECT_EQ(vcd.changes[3].first, 4);
}

// A write in the same microsecond as the start keeps its stamp, so the phase after it is not
// shown shorter than it was.
TEST(Vcd, AChangeRightAfterTheStartKeepsItsPhase) {
    const std::vector<port::PortWrite> writes{{link_rig::kData, 0x20, 400ns},
                                              {link_rig::kData, 0xA0, 400ns + 1ms}};
    const ParsedVcd vcd = parse(dump(writes, {.dataAddress = link_rig::kData,
                                              .controlAddress = link_rig::kControl,
                                              .revision = board::BoardRevision::V40,
                                              .dataStart = 0x00,
                                              .start = 0ns}));
    ASSERT_EQ(vcd.changes.size(), 2U);
    EXPECT_GE(vcd.changes[1].first - vcd.changes[0].first, 1000);
}

// The stream gives the same dump as the whole trace once its look-ahead covers the first write
// of each register; it holds back no more than the look-ahead.
TEST(VcdStream, StreamsTheSameDumpAfterItsLookAhead) {
    std::vector<port::PortWrite> writes{{link_rig::kData, 0x24, 5s},
                                        {link_rig::kControl, 0xF2, 5s + 10us}};
    for (int i = 0; i < 100; ++i) {
        writes.push_back({link_rig::kData, static_cast<std::uint8_t>(i), 5s + 20us + i * 1ms});
    }
    std::ostringstream streamed;
    int layoutAsked = 0;
    VcdStream stream(
        streamed,
        [&layoutAsked] {
            ++layoutAsked;
            return VcdLayout{link_rig::kData, link_rig::kControl, board::BoardRevision::V40};
        },
        2);
    stream.add(writes[0]);
    EXPECT_EQ(streamed.str(), "");
    stream.add(writes[1]);
    const std::size_t afterHeader = streamed.str().size();
    EXPECT_GT(afterHeader, 0U);
    for (std::size_t i = 2; i < writes.size(); ++i) {
        stream.add(writes[i]);
    }
    EXPECT_GT(streamed.str().size(), afterHeader);
    stream.finish();
    EXPECT_EQ(layoutAsked, 1);
    EXPECT_EQ(streamed.str(), dump(writes, board::BoardRevision::V40));
}

// Holding writes back only delays the header: a register first written after the look-ahead
// still starts at x, not at a level it never had.
TEST(VcdStream, ARegisterFirstWrittenAfterTheLookAheadStartsUnknown) {
    std::ostringstream streamed;
    VcdStream stream(
        streamed,
        [] {
            return VcdLayout{link_rig::kData, link_rig::kControl, board::BoardRevision::V40};
        },
        1);
    stream.add({link_rig::kData, 0x01, 1s});
    stream.add({link_rig::kControl, 0x04, 1s + 1ms});
    stream.finish();
    const ParsedVcd vcd = parse(streamed.str());
    EXPECT_EQ(vcd.initial.at("C2"), -1);
    ASSERT_EQ(vcd.changes.size(), 2U);
    EXPECT_EQ(vcd.changes[1].second,
              (std::map<std::string, int>{{"C0", 0}, {"Spindle", 0}, {"C2", 1}, {"C3", 0}}));
}

// The sender marks a message before its first write and after the hold of its last; the wire
// rises and falls in the time stamps of those writes, so no phase of the link lines looks shorter.
// A message that wrote nothing (no port selected) leaves it low.
TEST(VcdStream, TheSelectWireSpansTheWritesOfEachMarkedMessage) {
    std::ostringstream streamed;
    VcdStream stream(
        streamed,
        [] {
            return VcdLayout{link_rig::kData, link_rig::kControl, board::BoardRevision::V40};
        },
        1);
    for (const port::PortWrite& write :
         {port::PortWrite{link_rig::kData, 0x00, 0ms}, messageMark(true, 900us),
          port::PortWrite{link_rig::kData, 0x20, 1ms}, port::PortWrite{link_rig::kData, 0xA0, 2ms},
          port::PortWrite{link_rig::kData, 0x20, 3ms}, messageMark(false, 4ms),
          messageMark(true, 5ms), messageMark(false, 6ms),
          port::PortWrite{link_rig::kData, 0x00, 7ms}}) {
        stream.add(write);
    }
    stream.finish();
    const ParsedVcd vcd = parse(streamed.str());
    EXPECT_EQ(vcd.initial.at("pclink_cs"), 0);
    using Change = std::pair<long long, std::map<std::string, int>>;
    const std::map<std::string, int> allLow{{"D0", 0},    {"D3", 0},
                                            {"XDir", 0},  {"XStep", 0},
                                            {"YStep", 0}, {"YDir_LinkData", 0},
                                            {"ZStep", 0}, {"ZDir_LinkClock", 0}};
    EXPECT_EQ(vcd.changes, (std::vector<Change>{{1, allLow},
                                                {1001, {{"pclink_cs", 1}, {"YDir_LinkData", 1}}},
                                                {2001, {{"ZDir_LinkClock", 1}}},
                                                {3001, {{"ZDir_LinkClock", 0}, {"pclink_cs", 0}}},
                                                {7001, {{"YDir_LinkData", 0}}}}));
}

class VcdInSigrok : public ::testing::TestWithParam<board::BoardRevision> {};

TEST_P(VcdInSigrok, SpiDecoderReadsTheTwentyUploadBytes) {
    const std::optional<std::filesystem::path> sigrok = testing::sigrokCli();
    if (!sigrok) {
        ASSERT_FALSE(testing::sigrokRequired()) << "sigrok-cli is not installed";
        GTEST_SKIP() << "sigrok-cli is not installed";
    }
    link_rig::LinkRig rig(GetParam());
    board::UploadValues values;
    values.axes.fill({24, 24, 24, 24});
    values.pathSteps = 1000;
    values.tolerance = 1;
    values.fullStep[0] = true;
    const auto stream = uploadStream(values);
    ASSERT_EQ(rig.link.send(stream), pclink::SendStatus::Sent);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("quellar_upload_" + revisionText(GetParam()) + "_" + std::to_string(getpid()) + ".vcd");
    {
        std::ofstream out(file);
        writeVcd(out, rig.trace(), {link_rig::kData, link_rig::kControl, GetParam()});
    }
    const auto decoded = testing::sigrokSpiBytes(
        *sigrok, file,
        {dataSignalName(GetParam(), pinMap(GetParam()).LinkClock),
         dataSignalName(GetParam(), pinMap(GetParam()).LinkData), std::nullopt});
    std::filesystem::remove(file);
    EXPECT_EQ(decoded, std::vector<std::uint8_t>(stream.begin(), stream.end()));
}

INSTANTIATE_TEST_SUITE_P(BothBoards, VcdInSigrok,
                         ::testing::Values(board::BoardRevision::V32, board::BoardRevision::V40),
                         link_rig::revisionName);

}  // namespace
}  // namespace quellar::trace
