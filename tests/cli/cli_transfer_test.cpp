/*
 * Runs the commands that write to the port, mostly on the simulated one, and reads the bytes back
 * from the VCD trace that the run leaves. The uploads start from setup text, with numbered values
 * replaced where a test needs it, and the expected twenty bytes show where those values end up.
 * Other tests store a settings file first, to see which port, address and board revision a run
 * then takes. The failing runs are held to their exit code: 2 for a file that cannot be read or
 * written, 3 for the port, 4 for a refused setup file.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <variant>

#include "cli_fixture.h"
#include "setup_text.h"

namespace quellar::cli::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

TEST_F(CliTest, UploadOfTheStartUpFileSendsTheTwentyBytes) {
    const std::string vcd = path("upload.vcd");
    const ToolRun result =
        run({"upload", file("start.pwm", setupText()), "--port", "sim", "--vcd", vcd});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(result.out, HasSubstr("A feltöltés kész! 20 bájt: Szimulált port."));
    EXPECT_THAT(result.out, HasSubstr("szimulált portra mentek, nem a vezérlőhöz"));

    // The register address and the revision must be those of the run, since they decide which bits
    // of which writes are taken as clock and data.
    const trace::DecodedTrace decoded = decodedVcd(vcd, 0x378, board::BoardRevision::V40);
    std::vector<std::uint8_t> bytes;
    for (const trace::LinkByte& byte : decoded.bytes) {
        bytes.push_back(byte.value);
    }
    EXPECT_THAT(bytes, ElementsAreArray(kStartUpUpload));
    ASSERT_EQ(decoded.messages.size(), 1U);
    EXPECT_TRUE(std::holds_alternative<trace::UploadMessage>(decoded.messages[0].content));
    // ADD_FAILURE does not end the test, so a bad trace lists all its violations in one run.
    for (const trace::TimingViolation& violation : decoded.violations) {
        ADD_FAILURE() << "a phase of " << violation.length.count() << " ns at "
                      << violation.time.count() << " ns";
    }
}

// sigrok-cli's SPI decoder reads the same bytes off the trace, counting the clock edges while the
// select wire is high, as the documentation's command line has it. On CI, where the install
// script brings sigrok-cli, the test may not skip.
TEST_F(CliTest, SigrokDecodesTheUploadTrace) {
    if (std::system("command -v sigrok-cli >/dev/null 2>&1") != 0) {
        const char* ci = std::getenv("CI");
        // With CI set and not empty this fails and returns before the skip below; with CI unset or
        // empty it passes and the test is skipped.
        ASSERT_TRUE(ci == nullptr || *ci == '\0') << "sigrok-cli is not installed";
        GTEST_SKIP() << "sigrok-cli is not installed";
    }
    const std::string vcd = path("upload.vcd");
    ASSERT_EQ(run({"upload", file("start.pwm", setupText()), "--port", "sim", "--vcd", vcd}).status,
              0);
    const std::string decoded = path("sigrok.txt");
    // The channel names have to match the wire names in the trace. The single quotes let the paths
    // hold spaces, though not a single quote. Errors go to the same file as the decoded bytes, so
    // a warning from sigrok-cli would also break the comparison below.
    const std::string command = "sigrok-cli -I vcd -i '" + vcd +
                                "' -P spi:clk=ZDir_LinkClock:mosi=YDir_LinkData:bitorder=lsb-first"
                                ":cs=pclink_cs:cs_polarity=active-high -A spi=mosi-data > '" +
                                decoded + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string expected;
    for (const std::uint8_t byte : kStartUpUpload) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        // Always two digits, high half first: 0x55 becomes "spi-1: 55" and a byte of 5 becomes
        // "spi-1: 05".
        expected += std::string("spi-1: ") + kHex[byte >> 4] + kHex[byte & 0xF] + "\n";
    }
    std::ifstream in(decoded);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, expected);
}

TEST_F(CliTest, TheReadersRulesDecideEveryUploadedValue) {
    const std::map<int, std::string> changes{
        {1, "12.4"},    // the spin's whole number
        {4, "200"},     // X T1
        {13, " 3"},     // motor tuning
        {14, "70000"},  // Ut held at 65535
        {15, "1.6"},    // Tures rounds to 2
        {20, "E"},      // X full step
        {21, "e"},      // only a capital E checks the box
        {22, "E"},
    };
    const std::string vcd = path("upload.vcd");
    const ToolRun result =
        run({"upload", file("set.pwm", setupText(changes)), "--port", "sim", "--vcd", vcd});
    ASSERT_EQ(result.status, 0) << result.err;
    // The values do not go out in the order of the file: value 4 (200) is at index 2 and value 1
    // (12.4, cut to 12) at index 3. Value 13 gives the 3 at index 14, the held 65535 fills indexes
    // 15 and 16 with 0xFF, and 1.6 gives the 2 after them. Values 20 to 22 share the next byte,
    // one bit each from the lowest: E, e, E sets bits 0 and 2, which makes 5.
    EXPECT_THAT(linkBytes(vcd), ElementsAreArray<std::uint8_t>({0x55, 0x00, 200,  12,  24, 24,  244,
                                                                91,   24,   24,   244, 91, 24,  24,
                                                                3,    0xFF, 0xFF, 2,   5,  0xFF}));
}

TEST_F(CliTest, AShortFileIsUploadedOverTheStartUpValuesWithAWarning) {
    const std::string vcd = path("upload.vcd");
    // The 3 ends the file after its third value. That is only a warning: the run still ends with
    // status 0, and the values the file does not reach keep their start-up bytes.
    const ToolRun result = run(
        {"upload", file("short.pwm", setupText({{1, "100"}}, 3)), "--port", "sim", "--vcd", vcd});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("a(z) 3. érték után véget ér"));
    std::vector<std::uint8_t> expected = kStartUpUpload;
    expected[3] = 100;  // X TF
    EXPECT_THAT(linkBytes(vcd), ElementsAreArray(expected));
}

TEST_F(CliTest, AVorelFileIsRefusedAndNothingIsSent) {
    const std::string vcd = path("upload.vcd");
    // Value 17 alone turns the otherwise valid start-up file into one that is refused.
    const ToolRun result =
        run({"upload", file("old.pwm", setupText({{17, " 2"}})), "--port", "sim", "--vcd", vcd});
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr("2.0.3 firmware verzió szerint a Vorel firmware-hez"));
    // The trace file must not even be created, so the setup file has to be judged before the trace
    // is opened.
    EXPECT_FALSE(std::filesystem::exists(vcd));
}

TEST_F(CliTest, AFailingFileSendsNothing) {
    const std::string vcd = path("upload.vcd");
    // One zero at value 7 fails the whole file. Status 2 sets this apart from the refusal above,
    // which is about a file that reads well but is meant for other firmware.
    const ToolRun result =
        run({"upload", file("bad.pwm", setupText({{7, "0"}})), "--port", "sim", "--vcd", vcd});
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("Eror in File funktions ! Error Code: 380"));
    EXPECT_FALSE(std::filesystem::exists(vcd));
}

struct CoilCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const CoilCase& c, std::ostream* out) {
    *out << c.name;
}

class CoilCommands : public CliTest, public ::testing::WithParamInterface<CoilCase> {};

TEST_P(CoilCommands, SendTheirBytes) {
    // A copy, because GetParam() gives a const reference and the port and trace options still have
    // to be added.
    std::vector<std::string> args = GetParam().args;
    const std::string vcd = path("coil.vcd");
    args.insert(args.end(), {"--port", "sim", "--vcd", vcd});
    const ToolRun result = run(args);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(linkBytes(vcd), ElementsAreArray(GetParam().bytes));
}

// The first byte picks the axis: 99 for X, 110 for Y, 120 for Z. The last has one bit for the
// terminal, so L1 is 1 and L4 is 8, while 16 is off. The plain off command sends the three axes
// one after another in a single run, and the case of the letters in the arguments does not matter.
INSTANTIATE_TEST_SUITE_P(
    Commands, CoilCommands,
    ::testing::Values(CoilCase{"XL1", {"coil", "X", "L1"}, {99, 0, 1}},
                      CoilCase{"LowerCaseYL4", {"coil", "y", "l4"}, {110, 0, 8}},
                      CoilCase{"ZOff", {"coil", "Z", "off"}, {120, 0, 16}},
                      CoilCase{"AllOff", {"off"}, {99, 0, 16, 110, 0, 16, 120, 0, 16}}),
    [](const ::testing::TestParamInfo<CoilCase>& info) { return info.param.name; });

TEST_F(CliTest, CoilCommandTellsWhatWentOut) {
    const ToolRun result = run({"coil", "Y", "L3", "--port", "sim"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Y tengely L3 (110, 0, 4): Szimulált port."));
}

TEST_F(CliTest, TheWindowsStoredChoicesAreTheDefaults) {
    // LPT is an index into the address list, where 1 stands for &H278; the control register lies
    // two above it, at 0x27A. The run below names no port, address or revision, so all three must
    // come from here.
    storeSettings("[Setup]\nLPT=\" 1\"\nSeb=100\nPCB=32\nPort=sim\n");
    const std::string vcd = path("off.vcd");
    ASSERT_EQ(run({"off", "--vcd", vcd}).status, 0);
    const VcdTrace trace = readVcd(vcd, 0x278);
    EXPECT_EQ(trace.comment, "PCB V3.2, data register 0x278, control register 0x27A");
    // The positions follow the data bits: on this revision the link clock is bit 2 and the link
    // data bit 5.
    ASSERT_EQ(trace.wires.size(), 13U);
    EXPECT_EQ(trace.wires[2], "ZDir_LinkClock");
    EXPECT_EQ(trace.wires[5], "YDir_LinkData");
    EXPECT_EQ(trace.wires[12], "pclink_cs");
    EXPECT_THAT(linkBytes(vcd, 0x278, board::BoardRevision::V32),
                ElementsAreArray<std::uint8_t>({99, 0, 16, 110, 0, 16, 120, 0, 16}));
}

// The window's file with a stray line: the keys after it count as the window reads them, and
// the damage is told once.
TEST_F(CliTest, ADamagedSettingsFileIsToldAndReadAsTheWindowReadsIt) {
    // The stray text is the file's second line, which is the number the message gives. The trace
    // comment below can only show V3.2 and 0x278 if the LPT and PCB keys after that line were
    // still read.
    storeSettings("[Setup]\nstray\nLPT=\" 1\"\nSeb=250\nInv1=1\nPCB=32\nPort=sim\n");
    const std::string vcd = path("off.vcd");
    const ToolRun result = run({"off", "--vcd", vcd});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readVcd(vcd, 0x278).comment, "PCB V3.2, data register 0x278, control register 0x27A");
    // The lines of the window's message stay apart on the one line of the terminal.
    const std::string told = "quellar-cli: figyelmeztetés: A beállítások fájlja sérült: " +
                             path("config/quellar/quellar.ini") +
                             "; 2. sor: nincs benne „=” jel; Az olvasható értékek érvényesek, a "
                             "többi az alapértékét kapja.\n";
    EXPECT_THAT(result.err, HasSubstr(told));
    // The first and last finds agree only when the word occurs once; the check above has already
    // made sure that it occurs at all.
    EXPECT_EQ(result.err.find("sérült"), result.err.rfind("sérült"));
}

TEST_F(CliTest, OptionsOverrideTheStoredChoices) {
    // All three stored choices differ from the options below, so one that was not overridden would
    // show in the trace or the status. The options stand on both sides of the command, as either
    // place is accepted.
    storeSettings("[Setup]\nLPT=\" 1\"\nPCB=32\nPort=ppdev\n");
    const std::string vcd = path("off.vcd");
    ASSERT_EQ(run({"--lpt", "&H3BC", "--pcb", "40", "--port", "sim", "off", "--vcd", vcd}).status,
              0);
    EXPECT_EQ(readVcd(vcd, 0x3BC).comment, "PCB V4.x, data register 0x3BC, control register 0x3BE");
    EXPECT_THAT(linkBytes(vcd, 0x3BC, board::BoardRevision::V40),
                ElementsAreArray<std::uint8_t>({99, 0, 16, 110, 0, 16, 120, 0, 16}));
}

struct PortFailureCase {
    const char* name;
    const char* settings;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const PortFailureCase& c, std::ostream* out) {
    *out << c.name;
}

// The settings are stored before the run, so a case can fail through a stored choice, an option,
// or both together.
class PortFailures : public CliTest, public ::testing::WithParamInterface<PortFailureCase> {};

TEST_P(PortFailures, EndWithThePortExitCodeAndTheFix) {
    storeSettings(GetParam().settings);
    const ToolRun result = run(GetParam().args);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr(GetParam().message));
}

// A stored LPT of -1 means that no address is chosen, and it fails even on the simulated port. The
// two direct cases use different commands and addresses, so the refusal is seen to depend on the
// address and not on what is sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortFailures,
    ::testing::Values(PortFailureCase{"NoLptItemSelected",
                                      "[Setup]\nLPT=-1\nPort=sim\n",
                                      {"off"},
                                      "Nincs kiválasztott LPT port cím"},
                      PortFailureCase{"NoKernelPortForPpdev",
                                      "",
                                      {"--port", "ppdev", "coil", "X", "L2"},
                                      "sudo modprobe parport_pc ppdev"},
                      PortFailureCase{"NamedDeviceMissing",
                                      "",
                                      {"--port", "ppdev:/dev/parport7", "off"},
                                      "A /dev/parport7 eszköz nem létezik"},
                      // Refused before any permission is asked for: never the port instructions.
                      PortFailureCase{"DirectAtTheChipsetReset",
                                      "",
                                      {"--port", "direct", "--lpt", "0xCF9", "off"},
                                      "A direkt I/O nem ír a 0xCF9 címre"},
                      PortFailureCase{"DirectAtTheKeyboardController",
                                      "",
                                      {"--port", "direct", "--lpt", "0x64", "coil", "X", "L1"},
                                      "A direkt I/O nem ír a 0x64 címre"}),
    [](const ::testing::TestParamInfo<PortFailureCase>& info) { return info.param.name; });

TEST_F(CliTest, AutoFallsBackToTheSimulatedPortAndSaysWhy) {
    // The file holds decimal numbers: 888 is 0x378. Together with the device file below, this
    // makes the automatic choice find a port to try before it falls back.
    layOut("proc/sys/dev/parport/parport0/base-addr", "888\t1912\n");
    layOut("dev/parport0", "");  // a plain file: it opens, but refuses the claim
    const ToolRun result = run({"coil", "X", "off"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.err,
                HasSubstr("figyelmeztetés: A /dev/parport0 nem párhuzamos port eszköz"));
    EXPECT_THAT(result.out, HasSubstr("Szimulált port"));
}

TEST_F(CliTest, AnUnwritableTraceStopsBeforeAnythingIsSent) {
    // The folder does not exist, so the trace cannot be opened. The empty output shows that the
    // run never got as far as reporting a switched-off coil.
    const ToolRun result = run({"off", "--port", "sim", "--vcd", path("no/such/folder/off.vcd")});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr("A VCD fájl nem írható"));
}

}  // namespace
}  // namespace quellar::cli::testing
