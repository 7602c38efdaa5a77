/*
 * Checks the way from a text naming a port back-end to an open port. parsePortChoice turns the
 * text into a kind and a device; selectPort takes that choice with a base address and returns a
 * PortSelection, which carries the port, its display name, any failure and the lock. The selection
 * tests run on FakeSystemCalls: ports and errors are set up before select() is called, and the
 * opens it noted are read afterwards. "auto" may end on the simulated port, while a refused ppdev
 * or direct choice gives a failure and no port.
 */
#include "core/port_survey/port_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "core/port/direct_port.h"
#include "core/port/ppdev_port.h"
#include "core/port/simulated_port.h"
#include "fake_system_calls.h"
#include "port_failure_text.h"
#include "temp_folder.h"

namespace quellar::port_survey {
namespace {

using quellar::testing::messageOf;

using port::fakes::FakeSystemCalls;
using ::testing::HasSubstr;
using Kind = PortChoice::Kind;

TEST(PortChoiceText, ValidTextsGiveTheirChoice) {
    struct Case {
        const char* text;
        Kind kind;
        const char* device;
    };
    // Blanks around the text are dropped and the keyword matches in any case, but what follows the
    // colon is kept as typed: " PPDEV:/dev/Parport2 " gives Ppdev with "/dev/Parport2". An empty
    // text means auto. A record path may contain blanks.
    const Case cases[] = {
        {"auto", Kind::Auto, ""},
        {"", Kind::Auto, ""},
        {"  AUTO\n", Kind::Auto, ""},
        {"sim", Kind::Simulated, ""},
        {"ppdev", Kind::Ppdev, ""},
        {"ppdev:/dev/parport1", Kind::Ppdev, "/dev/parport1"},
        {" PPDEV:/dev/Parport2 ", Kind::Ppdev, "/dev/Parport2"},
        {"direct", Kind::Direct, ""},
        {"record:/tmp/port.rec", Kind::Record, "/tmp/port.rec"},
        {" Record:Felvétel a porton.rec", Kind::Record, "Felvétel a porton.rec"},
    };
    for (const Case& c : cases) {
        const auto choice = parsePortChoice(c.text);
        ASSERT_TRUE(choice) << '"' << c.text << '"';
        EXPECT_EQ(choice->kind, c.kind) << c.text;
        EXPECT_EQ(choice->device, c.device) << c.text;
        // Written back, the choice reads as itself: the watchdog gets it this way.
        EXPECT_EQ(parsePortChoice(portChoiceText(*choice)), choice) << c.text;
    }
}

TEST(PortChoiceText, OtherTextsAreRefused) {
    // A colon needs something after it, and a ppdev device has to start with a slash and contain
    // no blank. "ppdev" may stand without a device, but "record" may not stand without its path.
    for (const char* text :
         {"simulated", "ppdev:", "ppdev:dev/parport0", "ppdev:/dev/a b", "direct:0x378",
          "auto auto", "lpt1", "ppdev /dev/parport0", "record:", "record"}) {
        EXPECT_FALSE(parsePortChoice(text)) << text;
    }
    const std::string message = invalidPortChoiceMessage("lpt1");
    EXPECT_THAT(message, HasSubstr("\"lpt1\""));
    EXPECT_THAT(message, HasSubstr("ppdev:/dev/parportN"));
    EXPECT_THAT(message, HasSubstr("record:FÁJL"));
}

class PortSelectionTest : public ::testing::Test {
  protected:
    // Every test starts with parport0 at 0x378 and parport1 at 0xD010. The tests use 0x278 as the
    // address where no port is.
    PortSelectionTest() {
        calls.addKernelPort(0, 0x378);
        calls.addKernelPort(1, 0xD010);
    }

    // The parsed choice is dereferenced unchecked, so the text has to be one that parsePortChoice
    // accepts.
    PortSelection select(const char* text, std::uint32_t base) {
        return selectPort(calls, *parsePortChoice(text), base);
    }

    FakeSystemCalls calls;
};

TEST_F(PortSelectionTest, AutoTakesThePpdevDeviceAtTheSelectedAddress) {
    const PortSelection selection = select("auto", 0xD010);
    ASSERT_NE(dynamic_cast<port::PpdevPort*>(selection.port.get()), nullptr);
    EXPECT_EQ(selection.displayName, "/dev/parport1 (0xD010)");
    EXPECT_FALSE(selection.simulated);
    EXPECT_TRUE(messageOf(selection.failure).empty());
    // Another process opens the device that "auto" found, not whatever "auto" finds then.
    EXPECT_EQ(selection.opened, (PortChoice{Kind::Ppdev, "/dev/parport1"}));
}

TEST_F(PortSelectionTest, OpenedNamesTheBackEndForAnotherProcess) {
    // No port is at 0x278, so "auto" ended on the simulated one, and opened says Simulated rather
    // than Auto.
    EXPECT_EQ(select("auto", 0x278).opened, (PortChoice{Kind::Simulated, {}}));
    EXPECT_EQ(select("sim", 0x378).opened, (PortChoice{Kind::Simulated, {}}));
    // The device left out of the text is filled in with the one found at the address.
    EXPECT_EQ(select("ppdev", 0x378).opened, (PortChoice{Kind::Ppdev, "/dev/parport0"}));
}

TEST_F(PortSelectionTest, AutoWithoutAPortAtTheAddressSimulatesQuietly) {
    const PortSelection selection = select("auto", 0x278);
    ASSERT_NE(dynamic_cast<port::SimulatedPort*>(selection.port.get()), nullptr);
    EXPECT_EQ(selection.displayName, "Szimulált port");
    EXPECT_TRUE(selection.simulated);
    // A machine without a port at the address is no failure for "auto": there is no message, and
    // no device is opened.
    EXPECT_TRUE(messageOf(selection.failure).empty());
    EXPECT_TRUE(calls.opened.empty());
}

TEST_F(PortSelectionTest, AutoSimulatesButSaysWhyWhenThePortIsClosedToTheUser) {
    // Here the port exists but opening it fails with EACCES. The selection then holds both a
    // working simulated port and a failure, so a caller must not take a failure to mean that there
    // is no port.
    calls.openErrors["/dev/parport0"] = EACCES;
    const PortSelection selection = select("auto", 0x378);
    ASSERT_NE(dynamic_cast<port::SimulatedPort*>(selection.port.get()), nullptr);
    EXPECT_TRUE(selection.simulated);
    EXPECT_THAT(messageOf(selection.failure),
                HasSubstr("add the user to the group lp and log in again"));
    EXPECT_THAT(messageOf(selection.failure), HasSubstr("szimulált porton"));
    EXPECT_EQ(selection.failure->fault, port::PortFault::NoPermission);
}

TEST_F(PortSelectionTest, SimNeverTouchesTheSystem) {
    const PortSelection selection = select("sim", 0x378);
    ASSERT_NE(dynamic_cast<port::SimulatedPort*>(selection.port.get()), nullptr);
    EXPECT_TRUE(selection.simulated);
    // The fixture does have a port at 0x378, so the empty list shows that "sim" passes it by.
    EXPECT_TRUE(calls.opened.empty());
}

TEST_F(PortSelectionTest, PpdevReportsInsteadOfFallingBack) {
    const PortSelection missing = select("ppdev", 0x278);
    EXPECT_FALSE(missing.port);
    EXPECT_FALSE(missing.simulated);
    // The message names both the address asked for and a port the machine does have, so the user
    // can correct the choice.
    EXPECT_THAT(messageOf(missing.failure), HasSubstr("0x278"));
    EXPECT_THAT(messageOf(missing.failure), HasSubstr("/dev/parport1 (0xD010)"));
    EXPECT_EQ(missing.failure->fault, port::PortFault::DeviceMissing);

    // Set only after the first selection. The device is there this time, but claiming it fails
    // with EBUSY.
    calls.ioctlErrors[PPCLAIM] = EBUSY;
    const PortSelection busy = select("ppdev", 0x378);
    EXPECT_FALSE(busy.port);
    EXPECT_THAT(messageOf(busy.failure), HasSubstr("sudo modprobe -r lp"));
    EXPECT_EQ(busy.failure->fault, port::PortFault::Busy);
}

TEST_F(PortSelectionTest, PortHeldByAnotherDriverIsNeverWaitedFor) {
    // Replaces the fixture's machine by one whose only port is held by the driver ppdev0 from the
    // start.
    calls = port::fakes::FakeSystemCalls();
    calls.addKernelPort(0, 0x378, "ppdev0");
    const PortSelection automatic = select("auto", 0x378);
    EXPECT_TRUE(automatic.simulated);
    EXPECT_THAT(messageOf(automatic.failure), HasSubstr("ppdev0"));
    for (const char* text : {"ppdev", "ppdev:/dev/parport0"}) {
        const PortSelection chosen = select(text, 0x378);
        EXPECT_FALSE(chosen.port) << text;
        EXPECT_THAT(messageOf(chosen.failure), HasSubstr("ppdev0")) << text;
        EXPECT_EQ(chosen.failure->fault, port::PortFault::Busy) << text;
    }
    // Still empty after all three selections: the holder is learned without opening the device, so
    // no claim is made that could wait for it.
    EXPECT_TRUE(calls.opened.empty());
}

TEST_F(PortSelectionTest, NamedPpdevDeviceAnswersAtTheSelectedAddress) {
    // parport1 is at 0xD010, yet 0x378 is asked for. A named device is taken whatever its address,
    // and the selected base address then stands for its data register, as the write below shows.
    PortSelection selection = select("ppdev:/dev/parport1", 0x378);
    ASSERT_TRUE(selection.port) << messageOf(selection.failure);
    EXPECT_EQ(selection.displayName, "/dev/parport1 (0x378)");
    selection.port->write(0x378, 0x5A);
    EXPECT_EQ(calls.dataRegister, 0x5A);
}

TEST_F(PortSelectionTest, DirectOpensOnlyWhenChosenAndExplainsRefusal) {
    const PortSelection direct = select("direct", 0x378);
    ASSERT_NE(dynamic_cast<port::DirectPort*>(direct.port.get()), nullptr);
    EXPECT_EQ(direct.displayName, "Direkt I/O 0x378");
    EXPECT_FALSE(direct.simulated);

    // Set after the first port was opened, so only the second request is refused. The result is a
    // failure without a simulated port in its place.
    calls.iopermError = EPERM;
    const PortSelection refused = select("direct", 0x278);
    EXPECT_FALSE(refused.port);
    EXPECT_THAT(messageOf(refused.failure), HasSubstr("CAP_SYS_RAWIO"));
    EXPECT_EQ(refused.failure->fault, port::PortFault::AccessNotGranted);
}

// One program per physical port: a second one is refused while the first holds the port's lock,
// and told who holds it; "auto" then runs on the simulated port, the explicit back-ends never
// fall back. ppdev and direct I/O at one base address share the lock.
TEST_F(PortSelectionTest, ASecondProgramOnThePortIsRefusedAndToldWhoHoldsIt) {
    quellar::testing::TempFolder locks;
    // Puts the lock files into this test's own folder, where their names and mode can be looked
    // at.
    calls.locks = locks.path().string();
    struct Case {
        const char* first;
        const char* second;
        bool secondSimulated;
    };
    const Case cases[] = {
        {"ppdev", "auto", true},
        {"auto", "ppdev", false},
        {"ppdev:/dev/parport0", "direct", false},
        {"direct", "ppdev", false},
    };
    for (const Case& c : cases) {
        // Has to stay alive while the second selection is made, since it holds the lock. It ends
        // with each round, which frees the port for the next case.
        const PortSelection first = select(c.first, 0x378);
        ASSERT_TRUE(first.port) << c.first << ": " << quellar::testing::messageOf(first.failure);
        ASSERT_TRUE(first.lock) << c.first;
        const PortSelection second = select(c.second, 0x378);
        const std::string pair = std::string(c.first) + " then " + c.second;
        EXPECT_EQ(second.simulated, c.secondSimulated) << pair;
        // A refused second program has a port only if that port is simulated, so one flag gives
        // both expectations: "ppdev" then "auto" yields a simulated port, "auto" then "ppdev"
        // yields none.
        EXPECT_EQ(static_cast<bool>(second.port), c.secondSimulated) << pair;
        // Both selections are made in this process, so the holder named is the test's own process
        // id.
        EXPECT_THAT(quellar::testing::messageOf(second.failure),
                    HasSubstr("folyamat: " + std::to_string(::getpid())))
            << pair;
        EXPECT_THAT(quellar::testing::messageOf(second.failure),
                    HasSubstr("quellar-port-0x378.lock"))
            << pair;
        ASSERT_TRUE(second.failure) << pair;
        EXPECT_EQ(second.failure->fault, port::PortFault::Locked) << pair;
        // Another port is free.
        EXPECT_FALSE(select(c.second, 0xD010).failure) << pair;
    }
    // Every user of the machine can take the lock.
    struct stat lockFile {};
    // Every lock was given up when the loop ended, yet the file has to be there still.
    ASSERT_EQ(::stat((locks.path() / "quellar-port-0x378.lock").c_str(), &lockFile), 0);
    // Under the common umask 022 a file created with mode 0666 comes out as 0644, so the mode
    // given at creation would not be enough here.
    EXPECT_EQ(lockFile.st_mode & 0777, 0666U);
}

TEST_F(PortSelectionTest, TheWatchdogOpensThePortItsProgramHoldsTheLockOf) {
    quellar::testing::TempFolder locks;
    calls.locks = locks.path().string();
    const PortSelection program = select("ppdev", 0x378);
    ASSERT_TRUE(program.lock);
    // The lock is still held by the selection above. HeldAlready opens the port without trying to
    // take it, and the lock stays with the program alone.
    const PortSelection watchdog =
        selectPort(calls, *parsePortChoice("ppdev"), 0x378, Locking::HeldAlready);
    EXPECT_TRUE(watchdog.port) << quellar::testing::messageOf(watchdog.failure);
    EXPECT_FALSE(watchdog.lock);
}

// A record is locked beside it and continued, never truncated.
TEST_F(PortSelectionTest, ARecordIsLockedAndContinued) {
    quellar::testing::TempFolder folder;
    const std::string record = (folder.path() / "port.rec").string();
    {
        // The block closes the stream, so the line is in the file before the port opens it. It is
        // no valid record line, and the port has to open and keep it all the same.
        std::ofstream earlier(record);
        earlier << "earlier line\n";
    }
    const PortSelection first = select(("record:" + record).c_str(), 0x378);
    ASSERT_TRUE(first.port) << quellar::testing::messageOf(first.failure);
    first.port->write(0x378, 1);
    // The first port is still open and holds the lock. Like the other explicit choices, "record"
    // gives no simulated port instead.
    const PortSelection second = select(("record:" + record).c_str(), 0x378);
    EXPECT_FALSE(second.port);
    EXPECT_THAT(quellar::testing::messageOf(second.failure), HasSubstr("port.rec.lock"));
    const std::string content = quellar::testing::contentOf(record);
    // With position 0, rfind can match only at the very start, so this asks whether the content
    // begins with the earlier line.
    EXPECT_EQ(content.rfind("earlier line\n", 0), 0U) << content;
    EXPECT_GT(content.size(), std::string("earlier line\n").size());
}

}  // namespace
}  // namespace quellar::port_survey
