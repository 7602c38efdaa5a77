/*
 * Checks the report that tells an operator which ports the machine has and what keeps them from
 * being used. Each test lays out a machine in TreeSystemCalls and gives checkPorts the display
 * name of the back-end in use; the PortReport that comes back is looked at directly or as text.
 * That name matters: what it shows to be in use is reported without being opened or asked for
 * again. The fake notes device opens and ioperm calls, so the tests cover what the check does to
 * the machine as well as its words.
 */
#include "core/port_survey/port_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "core/port_survey/port_choice.h"
#include "tree_system_calls.h"

namespace quellar::port_survey {
namespace {

using quellar::testing::TreeSystemCalls;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Said once below the USB printer adapters, whatever their number.
const std::string kWhatDrivesTheBoard =
    "  A vezérlőkártyát csak valódi párhuzamos port hajthatja: az alaplapé, vagy egy PCI/PCIe "
    "vagy ExpressCard párhuzamosport-kártya, amelyet a program bármely címen megtalál.";

struct MachineCase {
    const char* name;
    std::function<void(TreeSystemCalls&)> layOut;
    std::vector<std::string> shown;  // lines of the report, each in full
    std::vector<std::string> fixes;  // what the report tells the operator to do
};

// GoogleTest calls this to print a parameter; without it, a failing case would be shown as raw
// bytes.
void PrintTo(const MachineCase& c, std::ostream* out) {
    *out << c.name;
}

class PortReportOnMachine : public ::testing::TestWithParam<MachineCase> {};

TEST_P(PortReportOnMachine, TellsWhatIsWrongAndHowToFixIt) {
    TreeSystemCalls calls;
    GetParam().layOut(calls);
    const std::string text = portReportText(checkPorts(calls, "Szimulált port"));
    // The added newline makes an entry of shown run to the end of its line, while one of fixes may
    // stop anywhere. An entry may span several lines, as in TwoUsbAdaptersBesideACard.
    for (const std::string& line : GetParam().shown) {
        EXPECT_THAT(text, HasSubstr(line + "\n"));
    }
    for (const std::string& fix : GetParam().fixes) {
        EXPECT_THAT(text, HasSubstr(fix));
    }
    EXPECT_THAT(text, HasSubstr("A program most ezt használja: Szimulált port\n"));
    // Taken from the report itself, so the explanation has to appear exactly when an adapter is
    // listed, in each case of the suite.
    const bool adapters = text.find("/dev/usb/lp") != std::string::npos;
    EXPECT_EQ(text.find(kWhatDrivesTheBoard) != std::string::npos, adapters);
    // First and last place are equal if the word occurs once, and both are npos if it does not
    // occur. Two adapters therefore must not repeat the explanation.
    EXPECT_EQ(text.find("ExpressCard"), text.rfind("ExpressCard"));
}

// The flags of addKernelPort show in the expected texts: false as the fourth argument gives a port
// whose device does not exist, false as the fifth one that the user may not open. A case's name
// becomes part of its test's name, so it has to be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Machines, PortReportOnMachine,
    ::testing::Values(
        MachineCase{"NoPort",
                    [](TreeSystemCalls&) {},
                    {"Párhuzamos portok:", "USB nyomtató-átalakítók:\n  nincs"},
                    {"a kernel nem ismer párhuzamos portot", "sudo modprobe parport_pc ppdev"}},
        MachineCase{"NoPpdevDriver",
                    [](TreeSystemCalls& calls) { calls.addKernelPort(0, 0x378, "none", false); },
                    {},
                    {"parport0  0x378  /dev/parport0  nem használható: A /dev/parport0 eszköz "
                     "nem létezik",
                     "sudo modprobe parport_pc ppdev"}},
        MachineCase{
            "PortWithoutPermission",
            [](TreeSystemCalls& calls) { calls.addKernelPort(0, 0x378, "none", true, false); },
            {},
            {"parport0  0x378  /dev/parport0  nem használható: Nincs jogosultság",
             "sudo usermod -aG lp $USER", "jelentkezzen be újra"}},
        MachineCase{"PortHeldByLp",
                    [](TreeSystemCalls& calls) { calls.addKernelPort(0, 0x378, "lp0"); },
                    {},
                    {"nem használható: A /dev/parport0 portot most a(z) lp0 meghajtó foglalja",
                     "sudo modprobe -r lp"}},
        MachineCase{"PcieCard",
                    [](TreeSystemCalls& calls) { calls.addKernelPort(1, 0xD010); },
                    {"  parport1  0xD010  /dev/parport1  (nem szabványos cím, LPT elem: &HD010)  "
                     "használható",
                     "Direkt I/O (0xD010): engedélyezett"},
                    {}},
        MachineCase{"UsbAdapter",
                    [](TreeSystemCalls& calls) { calls.addUsbPrinter(0); },
                    {kWhatDrivesTheBoard},
                    {"  /dev/usb/lp0  nem használható: USB nyomtató-átalakító",
                     "az egyes vonalakat nem tudja vezérelni"}},
        MachineCase{"TwoUsbAdaptersBesideACard",
                    [](TreeSystemCalls& calls) {
                        // Added in reverse, so that lp0 before lp1 in the expected text cannot
                        // come from the order of these calls.
                        calls.addUsbPrinter(1);
                        calls.addUsbPrinter(0);
                        calls.addKernelPort(0, 0xE000);
                    },
                    {"  parport0  0xE000  /dev/parport0  (nem szabványos cím, LPT elem: &HE000)  "
                     "használható",
                     "USB nyomtató-átalakítók:\n  /dev/usb/lp0  nem használható: USB "
                     "nyomtató-átalakító: csak nyomtatni tud, az egyes vonalakat nem tudja "
                     "vezérelni, ezért ehhez a vezérlőkártyához nem használható.\n  /dev/usb/lp1  "
                     "nem használható: USB nyomtató-átalakító: csak nyomtatni tud, az egyes "
                     "vonalakat nem tudja vezérelni, ezért ehhez a vezérlőkártyához nem "
                     "használható.\n" +
                         kWhatDrivesTheBoard},
                    {}}),
    [](const ::testing::TestParamInfo<MachineCase>& info) { return info.param.name; });

TEST(PortReport, PortHeldByLpIsNotOpened) {
    TreeSystemCalls calls;
    calls.addKernelPort(0, 0x378, "lp0");
    calls.addKernelPort(1, 0x278);
    const PortReport report = checkPorts(calls, "Szimulált port");
    EXPECT_FALSE(report.survey.parallelPorts[0].usable);
    EXPECT_TRUE(report.survey.parallelPorts[1].usable);
    // The port held by lp is judged unusable from its holder alone; only the free one is opened to
    // try it.
    EXPECT_THAT(calls.opened, ElementsAre("/dev/parport1"));
}

TEST(PortReport, DirectAccessIsAskedForAndGivenBack) {
    TreeSystemCalls calls;
    calls.addKernelPort(0, 0x278);
    const PortReport report = checkPorts(calls, "Szimulált port");
    EXPECT_TRUE(report.directAccess.permitted);
    // The address asked for is that of the machine's port, not a fixed one.
    EXPECT_EQ(report.directAccess.base, 0x278U);
    // Three addresses, 0x278 to 0x27A, are asked for and then the same three given back. A
    // differing range would leave part of the access behind.
    EXPECT_THAT(calls.ioperms, ElementsAre(TreeSystemCalls::Ioperm{0x278, 3, true},
                                           TreeSystemCalls::Ioperm{0x278, 3, false}));
    EXPECT_EQ(directAccessText(report.directAccess), "Direkt I/O (0x278): engedélyezett\n");
}

TEST(PortReport, RefusedDirectAccessTellsTheCapability) {
    TreeSystemCalls calls;
    calls.iopermError = EPERM;
    const PortReport report = checkPorts(calls, "Szimulált port");
    EXPECT_FALSE(report.directAccess.permitted);
    // No kernel port was added to take an address from, so 0x378 is tried.
    EXPECT_EQ(report.directAccess.base, 0x378U);
    EXPECT_THAT(
        directAccessText(report.directAccess),
        AllOf(HasSubstr("Direkt I/O (0x378): nem engedélyezett: "), HasSubstr("CAP_SYS_RAWIO")));
}

TEST(PortReport, WhatTheProgramHoldsIsLeftAlone) {
    TreeSystemCalls calls;
    calls.addKernelPort(0, 0x378);

    // The name holds the device path, by which the report recognises parport0 as in use. It counts
    // as usable without being opened a second time.
    const PortReport ppdev = checkPorts(calls, "/dev/parport0 (0x378)");
    EXPECT_THAT(calls.opened, IsEmpty());
    EXPECT_THAT(parallelPortsText(ppdev.survey),
                HasSubstr("  parport0  0x378  /dev/parport0  használható, a program most ezt "
                          "használja\n"));

    // Drops what the first report may have asked for, so the list speaks of the second one only.
    calls.ioperms.clear();
    // ioperm sets the permissions of the calling thread, so asking and giving back here could take
    // the access away from the direct port in use.
    const PortReport direct = checkPorts(calls, "Direkt I/O 0x378");
    EXPECT_THAT(calls.ioperms, IsEmpty());
    EXPECT_EQ(directAccessText(direct.directAccess),
              "Direkt I/O (0x378): engedélyezett, a program most ezt használja\n");
    EXPECT_THAT(portReportText(direct),
                HasSubstr("A program most ezt használja: Direkt I/O 0x378\n"));
}

TEST(PortReport, BackEndIsKnownByTheNameItWasOpenedWith) {
    TreeSystemCalls calls;
    calls.addKernelPort(0, 0x378);
    struct Case {
        PortChoice choice;
        std::string device;
        bool direct;
    };
    for (const Case& c : {Case{{PortChoice::Kind::Ppdev, {}}, "/dev/parport0", false},
                          Case{{PortChoice::Kind::Direct, {}}, "", true},
                          Case{{PortChoice::Kind::Simulated, {}}, "", false}}) {
        // Takes the name from a real selection, which ties what selectPort writes to what
        // backEndFromName reads: a change to the display names on one side alone fails here. The
        // selection is a temporary, so its port is closed again before the next case.
        const std::string name = selectPort(calls, c.choice, 0x378).displayName;
        const BackEndInUse inUse = backEndFromName(name);
        // A simulated port gives neither a device nor direct access, so the report finds nothing
        // to leave alone.
        EXPECT_EQ(inUse.device, c.device) << name;
        EXPECT_EQ(inUse.direct, c.direct) << name;
    }
}

TEST(PortReport, SectionsComeInOrder) {
    TreeSystemCalls calls;
    const std::string text = portReportText(checkPorts(calls, "Szimulált port"));
    const auto ports = text.find("Párhuzamos portok:");
    const auto direct = text.find("Direkt I/O");
    const auto usb = text.find("USB nyomtató-átalakítók:");
    const auto backEnd = text.find("A program most ezt használja:");
    EXPECT_LT(ports, direct);
    EXPECT_LT(direct, usb);
    EXPECT_LT(usb, backEnd);
    // Two newlines in a row would be an empty line. The sections follow each other without one,
    // even on this machine without any ports.
    EXPECT_THAT(text, Not(HasSubstr("\n\n")));
}

}  // namespace
}  // namespace quellar::port_survey
