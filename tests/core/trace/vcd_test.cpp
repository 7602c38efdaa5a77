#include "core/trace/vcd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/board/messages.h"
#include "link_rig.h"

namespace quellar::trace {
namespace {

using namespace std::chrono_literals;
using link_rig::kControl;
using link_rig::kData;
using link_rig::LinkRig;

// The parts of a dump that viewers read: wire names, initial levels and the timed changes.
struct ParsedVcd {
    std::vector<std::string> header;  // lines before the first time stamp, $var lines excepted
    std::vector<std::string> wires;   // names in the order declared
    std::map<std::string, int> initial;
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
        } else if (!first.empty() && (first[0] == '0' || first[0] == '1')) {
            auto& target = inDump ? vcd.initial : vcd.changes.back().second;
            target[names[first.substr(1)]] = first[0] - '0';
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

TEST(Vcd, HeaderDeclaresTwelveNamedWiresAtTopLevel) {
    const ParsedVcd vcd = parse(dump({}, board::BoardRevision::V40));
    EXPECT_EQ(vcd.wires,
              (std::vector<std::string>{"D0", "ZStep", "XDir", "D3", "YStep", "YDir_LinkData",
                                        "XStep", "ZDir_LinkClock", "C0", "Spindle", "C2", "C3"}));
    EXPECT_NE(std::find(vcd.header.begin(), vcd.header.end(), "$timescale 1 us $end"),
              vcd.header.end());
    EXPECT_NE(std::find(vcd.header.begin(), vcd.header.end(), "$enddefinitions $end"),
              vcd.header.end());
    for (const std::string& line : vcd.header) {
        EXPECT_EQ(line.find("$scope"), std::string::npos) << line;
    }
    EXPECT_EQ(vcd.initial.size(), 12U);
    EXPECT_TRUE(vcd.changes.empty());
}

TEST(Vcd, RegistersStartAtTheirFirstWriteAndChangesCountFromTheFirstWrite) {
    const std::vector<port::PortWrite> writes{
        {link_rig::kControl, 0xF2, 5s},         // only bits 0..3 are control lines
        {link_rig::kData, 0x24, 5s + 10us},     //
        {0x3BC, 0xFF, 5s + 20us},               // another port: not shown
        {link_rig::kData, 0x24, 5s + 30us},     // no change: no time stamp
        {link_rig::kData, 0xA0, 5s + 1500us},   //
        {link_rig::kControl, 0x00, 5s + 2ms}};  //
    const ParsedVcd vcd = parse(dump(writes, board::BoardRevision::V32));
    EXPECT_EQ(vcd.initial.at("ZDir_LinkClock"), 1);
    EXPECT_EQ(vcd.initial.at("YDir_LinkData"), 1);
    EXPECT_EQ(vcd.initial.at("XStep"), 0);
    EXPECT_EQ(vcd.initial.at("Spindle"), 1);
    EXPECT_EQ(vcd.initial.at("C3"), 0);
    ASSERT_EQ(vcd.changes.size(), 2U);
    // Time 0 holds the starting levels; the writes count from 1 µs after it.
    EXPECT_EQ(vcd.changes[0].first, 1501);
    EXPECT_EQ(vcd.changes[0].second,
              (std::map<std::string, int>{{"ZDir_LinkClock", 0}, {"XStep", 1}}));
    EXPECT_EQ(vcd.changes[1].first, 2001);
    EXPECT_EQ(vcd.changes[1].second, (std::map<std::string, int>{{"Spindle", 0}}));
}

TEST(Vcd, PulsesShorterThanAMicrosecondStayVisible) {
    const std::vector<port::PortWrite> writes{{link_rig::kData, 0x00, 0ns},
                                              {link_rig::kData, 0x40, 100ns},
                                              {link_rig::kData, 0x00, 300ns},
                                              {link_rig::kData, 0x40, 3us}};
    const ParsedVcd vcd = parse(dump(writes, board::BoardRevision::V40));
    ASSERT_EQ(vcd.changes.size(), 3U);
    EXPECT_EQ(vcd.changes[0].first, 1);
    EXPECT_EQ(vcd.changes[1].first, 2);
    EXPECT_EQ(vcd.changes[2].first, 4);
}

// A write in the same microsecond as the first one keeps its stamp, so the phase after it is
// not shown shorter than it was.
TEST(Vcd, AChangeRightAfterTheStartKeepsItsPhase) {
    const std::vector<port::PortWrite> writes{{link_rig::kData, 0x00, 0ns},
                                              {link_rig::kData, 0x20, 400ns},
                                              {link_rig::kData, 0xA0, 400ns + 1ms}};
    const ParsedVcd vcd = parse(dump(writes, board::BoardRevision::V40));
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

TEST(VcdStream, ARegisterFirstWrittenAfterTheLookAheadStartsAtZero) {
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
    EXPECT_EQ(vcd.initial.at("C2"), 0);
    ASSERT_EQ(vcd.changes.size(), 1U);
    EXPECT_EQ(vcd.changes[0].second, (std::map<std::string, int>{{"C2", 1}}));
}

// Finds an executable on PATH the way a shell would.
std::optional<std::filesystem::path> onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / program;
        std::error_code error;
        if (!dir.empty() && std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    pclose(pipe);
    return output;
}

class VcdInSigrok : public ::testing::TestWithParam<board::BoardRevision> {};

TEST_P(VcdInSigrok, SpiDecoderReadsTheTwentyUploadBytes) {
    const std::optional<std::filesystem::path> sigrok = onPath("sigrok-cli");
    if (!sigrok) {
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
    const std::string clock = dataSignalName(GetParam(), pinMap(GetParam()).LinkClock);
    const std::string data = dataSignalName(GetParam(), pinMap(GetParam()).LinkData);
    const std::string output =
        run(sigrok->string() + " -I vcd -i '" + file.string() + "' -P spi:clk=" + clock +
            ":mosi=" + data + ":bitorder=lsb-first -A spi=mosi-data 2>&1");
    std::filesystem::remove(file);

    std::vector<std::uint8_t> decoded;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string prefix = "spi-1: ";
        ASSERT_EQ(line.rfind(prefix, 0), 0U) << output;
        decoded.push_back(
            static_cast<std::uint8_t>(std::stoul(line.substr(prefix.size()), nullptr, 16)));
    }
    EXPECT_EQ(decoded, std::vector<std::uint8_t>(stream.begin(), stream.end())) << output;
}

INSTANTIATE_TEST_SUITE_P(BothBoards, VcdInSigrok,
                         ::testing::Values(board::BoardRevision::V32, board::BoardRevision::V40),
                         link_rig::revisionName);

}  // namespace
}  // namespace quellar::trace
