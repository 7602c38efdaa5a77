#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/port/port_record.h"
#include "core/port/port_write.h"
#include "wire_reader.h"

// On a real port (a ppdev device, the port instructions) the tool writes nothing unless its
// watchdog runs, which sends the off should the tool be killed mid-way: coils it energised would
// otherwise stay so. The simulated port and a record reach no board and go on without one. A
// library preloaded into the tool (tool_shim.cpp) makes a plain file of the fake root a ppdev
// device that keeps what is written to it, grants the port instructions without reaching any
// hardware (an out instruction still executed would fault), and makes the watchdog's executable
// one that cannot be run.
namespace quellar::cli::testing {
namespace {

using quellar::testing::described;
using quellar::testing::kPcbV4Link;
using quellar::testing::lastMessage;
using quellar::testing::readOnBothEdges;
using quellar::testing::readWire;
using quellar::testing::WireMessage;
using ::testing::HasSubstr;

constexpr std::uint32_t kData = 0x378;
const std::vector<std::uint8_t> kOff{99, 0, 16, 110, 0, 16, 120, 0, 16};
// A name no machine has, so that a watchdog that outlived a test would find nothing to open.
constexpr const char* kDevice = "/dev/quellar-test-parport";

constexpr const char* kRefusal =
    "quellar-cli: Az őrfolyamat nem indítható, ezért a program nem ír a portra: ha a program "
    "váratlanul leállna, a tekercsek bekapcsolva maradnának.\n";
constexpr const char* kRefusalInEnglish =
    "quellar-cli: The watchdog cannot be started, so the program does not write to the port: "
    "should the program stop unexpectedly, the coils would stay energised.\n";

enum class Port { Ppdev, Direct, Record, Simulated };

struct WatchdogCase {
    const char* name;
    Port port;
    bool watchdogRuns;
    const char* language;
    int status;
    const char* told;  // the whole standard error
};

void PrintTo(const WatchdogCase& c, std::ostream* out) {
    *out << c.name;
}

// The data register's writes that the fake ppdev device kept, with their times.
std::vector<port::PortWrite> deviceDataWrites(const std::filesystem::path& device) {
    std::ifstream in(device);
    std::vector<port::PortWrite> writes;
    std::string what;
    unsigned value = 0;
    long long nanoseconds = 0;
    while (in >> what >> value >> nanoseconds) {
        if (what == "data") {
            writes.push_back(
                {kData, static_cast<std::uint8_t>(value), std::chrono::nanoseconds(nanoseconds)});
        }
    }
    return writes;
}

class ToolWatchdog : public CliTest, public ::testing::WithParamInterface<WatchdogCase> {};

TEST_P(ToolWatchdog, ARealPortIsWrittenOnlyWithAWatchdog) {
    const WatchdogCase& test = GetParam();
    // Without the library the port instructions would be real ones.
    ASSERT_TRUE(std::filesystem::exists(QUELLAR_TOOL_SHIM_PATH));
    m_environment["LD_PRELOAD"] = QUELLAR_TOOL_SHIM_PATH;
    std::string asan = "verify_asan_link_order=0";
    if (const char* options = std::getenv("ASAN_OPTIONS")) {
        asan = std::string(options) + ":" + asan;
    }
    m_environment["ASAN_OPTIONS"] = asan;
    if (!test.watchdogRuns) {
        m_environment["QUELLAR_TEST_NO_WATCHDOG"] = "1";
    }
    // The port's lock in the fake root's own lock folder.
    std::filesystem::create_directories(root() / "run/lock");
    const std::string device = std::filesystem::path(kDevice).relative_path().string();
    layOut(device, "");
    const std::string record = path("port.rec");
    const std::string choice[] = {std::string("ppdev:") + kDevice, "direct", "record:" + record,
                                  "sim"};

    const ToolRun result =
        run({"--lang", test.language, "--port", choice[static_cast<int>(test.port)], "off"});
    EXPECT_EQ(result.status, test.status) << result.err;
    EXPECT_EQ(result.err, test.told);

    std::vector<port::PortWrite> written;
    if (test.port == Port::Ppdev) {
        written = deviceDataWrites(root() / device);
    } else if (test.port == Port::Record) {
        std::ifstream in(record);
        written = port::portWrites(port::readPortRecord(in));
    }
    if (test.status != 0) {
        // The relay bit of the claim aside, which the control register keeps, nothing.
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(written.empty()) << written.size() << " data writes";
    } else if (test.port == Port::Ppdev || test.port == Port::Record) {
        const std::vector<WireMessage> wire = readWire(written, kData, kPcbV4Link);
        EXPECT_TRUE(readOnBothEdges(lastMessage(wire), kOff)) << described(lastMessage(wire));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ports, ToolWatchdog,
    ::testing::Values(
        WatchdogCase{"PpdevWithItsWatchdogSendsTheOff", Port::Ppdev, true, "hu", 0, ""},
        WatchdogCase{"PpdevWithoutAWatchdogSendsNothing", Port::Ppdev, false, "hu", 7, kRefusal},
        WatchdogCase{"PpdevWithoutAWatchdogSaysSoInEnglish", Port::Ppdev, false, "en", 7,
                     kRefusalInEnglish},
        // Had anything gone out, the out instruction would have ended the tool with SIGSEGV.
        WatchdogCase{"DirectWithoutAWatchdogSendsNothing", Port::Direct, false, "hu", 7, kRefusal},
        WatchdogCase{"RecordWithoutAWatchdogSendsTheOff", Port::Record, false, "hu", 0, ""},
        WatchdogCase{"SimulatedWithoutAWatchdogSendsTheOff", Port::Simulated, false, "hu", 0, ""}),
    [](const ::testing::TestParamInfo<WatchdogCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quellar::cli::testing
