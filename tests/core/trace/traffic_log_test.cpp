/*
 * Checks how TrafficLog turns raw port writes into the entries a user reads: uploads, coil
 * commands, raw bytes, fragments, step pulses, walks and timing violations. Most tests let a
 * simulated link rig record a trace, replay it into a log and compare the kinds of the entries
 * before their Hungarian texts. The others hand the log short lists of writes with exact times. A
 * log needs to know the levels before the first write to see an edge in it, so tests either set
 * them or write them first. Marks from the rig tell the log where a walk begins and ends.
 */
#include "core/trace/traffic_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "core/board/messages.h"
#include "core/diagnostics/jog_flags.h"
#include "core/diagnostics/pulse_tick.h"
#include "core/params/upload_times.h"
#include "link_rig.h"

namespace quellar::trace {

// Stands outside the unnamed namespace because gtest finds PrintTo by argument-dependent lookup,
// in the namespace of the type. Failed matchers then print the kind's text, not its number.
inline void PrintTo(TrafficEntry::Kind kind, std::ostream* out) {
    *out << kindText(kind);
}

namespace {

using namespace std::chrono_literals;
using diagnostics::JogFlag;
using link_rig::kControl;
using link_rig::kData;
using link_rig::LinkRig;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Kind = TrafficEntry::Kind;

// The base addresses the log watches. The control register is at base + 2, so a write to 0x37A
// belongs to 0x378.
const std::vector<std::uint32_t> kBases{0x378, 0x278, 0x3BC};

// Tests assert this list first, which also proves the number of entries before they index into
// them.
std::vector<Kind> kinds(const std::vector<TrafficEntry>& entries) {
    std::vector<Kind> result;
    for (const TrafficEntry& entry : entries) {
        result.push_back(entry.kind);
    }
    return result;
}

// The traffic of the window on a simulated port at 0x378, logged from the rig's start with both
// registers low.
class TrafficOnBoard : public ::testing::TestWithParam<board::BoardRevision> {
  protected:
    // The levels are set to low so that the first write of a trace can already count as an edge.
    TrafficLog log() const {
        TrafficLog traffic(kBases, GetParam(), start);
        traffic.setLevels(link_rig::kData, 0x00, 0x00);
        return traffic;
    }

    // Replays the whole trace into a new log at each call, so a test may call it repeatedly; after
    // clearTrace it shows only what came later.
    std::vector<TrafficEntry> logged() const {
        TrafficLog traffic = log();
        traffic.add(rig.trace());
        return traffic.entries();
    }

    // An ASSERT needs a function that returns void, and on failure it leaves this helper only, not
    // the test that called it.
    void send(std::span<const std::uint8_t> bytes) {
        ASSERT_EQ(rig.link.send(bytes), pclink::SendStatus::Sent);
    }

    // Each tick is followed by one interval, so the time from the first pulse to the last is one
    // interval less than ticks × interval. The clock also stands one interval past the last pulse
    // on return.
    void jog(JogFlag flag, int ticks, std::chrono::nanoseconds interval) {
        diagnostics::JogFlags flags;
        flags.set(flag);
        diagnostics::StepSpacing spacing(interval);
        for (int i = 0; i < ticks; ++i) {
            diagnostics::pulseTick(rig.port, pinMap(GetParam()),
                                   {link_rig::kData, link_rig::kControl}, false, flags,
                                   {rig.clock, spacing});
            rig.clock.advance(interval);
        }
    }

    // Has to be declared before start, whose initializer reads this rig's clock: members are
    // initialized in the order of declaration.
    LinkRig rig{GetParam()};
    const std::chrono::nanoseconds start = rig.clock.now();
};

TEST_P(TrafficOnBoard, UploadShowsItsFieldsPerAxis) {
    board::UploadValues values;
    std::array<int, params::kValueCount> spins{};
    for (std::size_t k = 0; k < spins.size(); ++k) {
        // The values run 10, 11, 12 and so on, so each field shows where it came from. They are
        // grouped by time and then by axis: T2 of Y is index 3 × 2 + 1 = 7, hence 17.
        spins[k] = static_cast<int>(10 + k);
    }
    values.axes = params::uploadTimes(spins);
    values.specialFunction = 2;
    values.pathSteps = 1000;
    values.tolerance = 7;
    // Index 1 is the Y axis, the only one whose details say "igen".
    values.fullStep[1] = true;
    rig.clock.advance(3s);
    send(uploadStream(values));

    const auto entries = logged();
    ASSERT_THAT(kinds(entries), ElementsAre(Kind::Upload));
    // The first bit's clock edge, a phase after its data write.
    EXPECT_EQ(entries[0].time, 3s + 1ms);
    EXPECT_EQ(entries[0].summary, "Setup adatok: funkció 2, tuningút 1000 lépés, tűrés 7");
    EXPECT_THAT(entries[0].details,
                ElementsAre("X tengely: TF 10, T1 13, T2 16, T3 19, egész léptetés: nem",
                            "Y tengely: TF 11, T1 14, T2 17, T3 20, egész léptetés: igen",
                            "Z tengely: TF 12, T1 15, T2 18, T3 21, egész léptetés: nem"));
}

TEST_P(TrafficOnBoard, CoilCommandsShowAxisAndTerminal) {
    struct Case {
        board::Axis axis;
        board::Coil coil;
        const char* summary;
    };
    for (const Case& c :
         {Case{board::Axis::X, board::Coil::L1, "X tengely: L1"},
          Case{board::Axis::Y, board::Coil::L3, "Y tengely: L3"},
          Case{board::Axis::Z, board::Coil::Off, "Z tengely: Ki (fázisok kikapcsolva)"}}) {
        // Drops the command of the round before, which would otherwise show as a second entry.
        rig.port.clearTrace();
        send(coilCommand(c.axis, c.coil));
        const auto entries = logged();
        ASSERT_THAT(kinds(entries), ElementsAre(Kind::Coil));
        EXPECT_EQ(entries[0].summary, c.summary);
    }
}

TEST_P(TrafficOnBoard, OtherBytesShowRaw) {
    // Neither an upload nor a coil command, so the log falls back to listing the bytes in
    // hexadecimal.
    const std::vector<std::uint8_t> bytes{0x12, 0xAB};
    send(bytes);
    const auto entries = logged();
    ASSERT_THAT(kinds(entries), ElementsAre(Kind::Raw));
    EXPECT_EQ(entries[0].summary, "2 bájt (hexa): 12 AB");
}

TEST_P(TrafficOnBoard, JogShowsAsStepPulsesNotAsMessages) {
    struct Case {
        JogFlag flag;
        const char* summary;
    };
    for (const Case& c :
         {Case{JogFlag::XWithDir, "X tengely, irány 1: 5 lépés impulzus (0.040 s alatt)"},
          Case{JogFlag::Y, "Y tengely, irány 0: 5 lépés impulzus (0.040 s alatt)"},
          // The Z direction line is the PC-Link clock line.
          Case{JogFlag::ZWithDir, "Z tengely, irány 1: 5 lépés impulzus (0.040 s alatt)"}}) {
        rig.port.clearTrace();
        // Five pulses 10 ms apart have four gaps between them, hence the 0.040 s in the summaries.
        jog(c.flag, 5, 10ms);
        const auto entries = logged();
        // A single entry also proves that the direction line, though shared with the link clock,
        // left no fragment of a byte behind.
        ASSERT_THAT(kinds(entries), ElementsAre(Kind::Steps)) << c.summary;
        EXPECT_EQ(entries[0].summary, c.summary);
        EXPECT_THAT(entries[0].details, ElementsAre(HasSubstr("PC-Link módban ne léptessen")));
    }
}

TEST_P(TrafficOnBoard, JogsApartOrInOtherDirectionsAreSeparate) {
    jog(JogFlag::X, 2, 10ms);
    // The pause alone splits the first two jogs, which have the same axis and direction. The third
    // follows after 10 ms and is split off by its direction.
    rig.clock.advance(3s);
    jog(JogFlag::X, 1, 10ms);
    jog(JogFlag::XWithDir, 1, 10ms);
    const auto entries = logged();
    ASSERT_THAT(kinds(entries), ElementsAre(Kind::Steps, Kind::Steps, Kind::Steps));
    EXPECT_EQ(entries[0].summary, "X tengely, irány 0: 2 lépés impulzus (0.010 s alatt)");
    // A single pulse spans no time, so the summary leaves the duration out.
    EXPECT_EQ(entries[1].summary, "X tengely, irány 0: 1 lépés impulzus");
    EXPECT_EQ(entries[2].summary, "X tengely, irány 1: 1 lépés impulzus");
}

TEST_P(TrafficOnBoard, EntriesDoNotDependOnHowTheWritesCameIn) {
    send(coilCommand(board::Axis::X, board::Coil::L2));
    rig.clock.advance(20ms);
    jog(JogFlag::XWithDir, 3000, 1ms);  // long enough to be cut while it runs
    send(uploadStream(board::UploadValues{}));
    send(coilCommand(board::Axis::Y, board::Coil::Off));  // no pause: same burst as the upload
    // The pause sets the lone byte apart from the burst before it, so that it reads as a raw byte
    // of its own.
    rig.clock.advance(50ms);
    send(std::vector<std::uint8_t>{0x42});
    // A view into the rig's own trace: nothing may be written to the port while it is in use, as
    // the storage could move.
    const std::span<const port::PortWrite> trace = rig.trace();

    const auto atOnce = logged();
    ASSERT_THAT(kinds(atOnce),
                ElementsAre(Kind::Coil, Kind::Steps, Kind::Upload, Kind::Coil, Kind::Raw));
    // 3000 pulses 1 ms apart have 2999 gaps: 2.999 s, in one entry however the run is cut inside
    // the log.
    EXPECT_EQ(atOnce[1].summary, "X tengely, irány 1: 3000 lépés impulzus (2.999 s alatt)");
    // One write at a time, then sizes that cut the trace inside bits, pulses and messages, must
    // all give the entries of a single add.
    for (const std::size_t chunk : {1UL, 7UL, 500UL}) {
        TrafficLog traffic = log();
        for (std::size_t at = 0; at < trace.size(); at += chunk) {
            // The last piece is shorter when the trace is not a multiple of the chunk, and subspan
            // may not reach past the end.
            traffic.add(trace.subspan(at, std::min(chunk, trace.size() - at)));
        }
        EXPECT_EQ(traffic.entries(), atOnce) << "chunks of " << chunk;
    }
}

TEST_P(TrafficOnBoard, TransferShowsWhileItRuns) {
    send(uploadStream(board::UploadValues{}));
    const std::span<const port::PortWrite> trace = rig.trace();
    // A bit takes three writes. Ten bytes and one bit are 81 bits, or 243 writes, and the data
    // write of the next bit makes 244.
    TrafficLog traffic = log();
    // Ten bytes, one bit of the eleventh and the data write of its second bit.
    traffic.add(trace.first(3 * 81 + 1));
    // Asking for entries in the middle of a transfer shows the ten whole bytes and the started one
    // without closing them. The rest then turns both into one upload.
    EXPECT_THAT(kinds(traffic.entries()), ElementsAre(Kind::Raw, Kind::Fragment));
    traffic.add(trace.subspan(3 * 81 + 1));
    EXPECT_THAT(kinds(traffic.entries()), ElementsAre(Kind::Upload));
}

// The same texts are expected on both boards, so the log has to take its lines from the pin map of
// the revision.
INSTANTIATE_TEST_SUITE_P(BothBoards, TrafficOnBoard,
                         ::testing::Values(board::BoardRevision::V32, board::BoardRevision::V40),
                         link_rig::revisionName);

// What stood on the registers before the walk: XStep of PCB V4.x, and the relay off.
constexpr std::uint8_t kFoundData = 0x40;
constexpr std::uint8_t kRelayOff = 0x02;

// The port check's wiring walk as it writes the port: each data line alone at 1 with the relay
// off (its bit set), then the relay on (its bit clear), a second each, and at the end, or when
// stopped after `lines`, the data byte it found back with the relay off; between its marks when
// `marked`. A coil command may come in the middle, as the walk waits for a transfer.
struct WalkCase {
    const char* name;
    bool marked;
    bool coilInTheMiddle;
    // Eight data lines and the relay; a smaller number stops the walk early.
    int lines = 9;
};

void PrintTo(const WalkCase& c, std::ostream* out) {
    *out << c.name;
}

class WiringWalkTraffic : public ::testing::TestWithParam<WalkCase> {
  protected:
    void walk() {
        // Only the marks depend on the case, so the marked and the unmarked walk write the same
        // values to the port.
        const auto mark = [this](TraceMark::Kind kind) {
            if (GetParam().marked) {
                rig.port.mark(kind);
            }
        };
        mark(TraceMark::Kind::WalkStart);
        for (int line = 0; line < GetParam().lines; ++line) {
            rig.port.write(kData, line < 8 ? static_cast<std::uint8_t>(1U << line) : 0);
            rig.port.write(kControl, line < 8 ? kRelayOff : 0x00);
            rig.clock.advance(1s);
            // Sent once the fifth line has stood for its second. The message marks set the command
            // apart from the walk around it.
            if (line == 4 && GetParam().coilInTheMiddle) {
                rig.port.mark(TraceMark::Kind::MessageStart);
                ASSERT_EQ(rig.link.send(coilCommand(board::Axis::Y, board::Coil::L2)),
                          pclink::SendStatus::Sent);
                rig.port.mark(TraceMark::Kind::MessageEnd);
                rig.clock.advance(1s);
            }
        }
        // Written before the end mark, so putting the levels back still belongs to the walk and
        // raises no line of its own in the entry.
        rig.port.write(kData, kFoundData);
        rig.port.write(kControl, kRelayOff);
        mark(TraceMark::Kind::WalkEnd);
        rig.clock.advance(1s);
    }

    LinkRig rig{board::BoardRevision::V40};
};

TEST_P(WiringWalkTraffic, WalkIsOneEntryWithTheLinesItRaised) {
    TrafficLog traffic(kBases, board::BoardRevision::V40, rig.clock.now());
    // The log starts from the levels that the walk puts back at its end.
    traffic.setLevels(kData, kFoundData, kRelayOff);
    walk();
    // What follows the walk decodes from the levels it left.
    ASSERT_EQ(rig.link.send(coilCommand(board::Axis::X, board::Coil::L1)),
              pclink::SendStatus::Sent);
    traffic.add(rig.trace(), rig.port.marks());
    const auto entries = traffic.entries();
    if (!GetParam().marked) {
        // Without its marks the walk reads as steps and cut bytes: what the marks are for.
        EXPECT_THAT(kinds(entries), ::testing::Contains(Kind::Steps));
        return;
    }
    std::vector<Kind> expected{Kind::Walk, Kind::Coil};
    if (GetParam().coilInTheMiddle) {
        // The walk began first, so a command sent during it comes second in the list, ahead of the
        // one sent after the walk.
        expected.insert(expected.begin() + 1, Kind::Coil);
    }
    ASSERT_EQ(kinds(entries), expected);
    EXPECT_EQ(entries[0].summary, std::to_string(GetParam().lines) +
                                      " vonal egyenként 1-re állítva, majd az adatvonalak vissza "
                                      "az induláskori szintre");
    // The lines walked, and not the byte put back at the end.
    ASSERT_EQ(entries[0].details.size(), static_cast<std::size_t>(GetParam().lines));
    // The numbers in the text count from 1, so detail 1 is bit 1 of the data byte.
    EXPECT_EQ(entries[0].details[1], "2. vonal: ZStep");
    if (GetParam().lines == 9) {
        // Bit 7 carries two signals on this board, the Z direction and the link clock, and the
        // text names both.
        EXPECT_EQ(entries[0].details[7], "8. vonal: ZDir_LinkClock");
        EXPECT_EQ(entries[0].details[8], "9. vonal: Spindle");
    }
    if (GetParam().coilInTheMiddle) {
        EXPECT_EQ(entries[1].summary, "Y tengely: L2");
    }
    EXPECT_EQ(entries.back().summary, "X tengely: L1");
}

TEST(TrafficLog, AWalkUnderWayShowsAsOne) {
    LinkRig rig;
    TrafficLog traffic(kBases, board::BoardRevision::V40, rig.clock.now());
    // No end mark follows in this test, so the log has to show a walk that is still open.
    rig.port.mark(TraceMark::Kind::WalkStart);
    rig.port.write(kData, 0x01);
    rig.port.write(kControl, 0x02);
    traffic.add(rig.trace(), rig.port.marks());
    auto entries = traffic.entries();
    ASSERT_THAT(kinds(entries), ElementsAre(Kind::Walk));
    EXPECT_EQ(entries[0].summary, "1 vonal egyenként 1-re állítva, a bejárás tart");
    EXPECT_THAT(entries[0].details, ElementsAre("1. vonal: D0"));
    // The relay's step: the relay switched on is its line.
    rig.port.write(kData, 0x00);
    rig.port.write(kControl, 0x00);
    // Skips the two writes added before. No marks are passed this time, so the log must remember
    // by itself that the walk goes on.
    traffic.add(std::span(rig.trace()).subspan(2));
    entries = traffic.entries();
    ASSERT_THAT(kinds(entries), ElementsAre(Kind::Walk));
    // The number is the order in which the lines were raised, so the relay is second here though
    // it is ninth in a full walk.
    EXPECT_THAT(entries[0].details, ElementsAre("1. vonal: D0", "2. vonal: Spindle"));
}

// The case that stops after three lines raises bits 0 to 2 only and does not get to the relay. The
// names become parts of test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Walks, WiringWalkTraffic,
                         ::testing::Values(WalkCase{"Marked", true, false},
                                           WalkCase{"MarkedWithACoilCommand", true, true},
                                           WalkCase{"StoppedAfterThreeLines", true, false, 3},
                                           WalkCase{"Unmarked", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrafficLog, ShortPhaseIsATimingViolation) {
    const std::uint8_t clock = 1U << pinMap(board::BoardRevision::V40).LinkClock;
    // No levels are set for this log, so the first write gives the low clock from which the second
    // one rises.
    const std::vector<port::PortWrite> writes{{link_rig::kData, 0x00, 0ms},
                                              {link_rig::kData, clock, 1ms},
                                              {link_rig::kData, 0x00, 1ms + 250us}};
    TrafficLog traffic(kBases, board::BoardRevision::V40, 0ns);
    traffic.add(writes);
    const auto entries = traffic.entries();
    // The one rising edge is a bit of a byte that was not finished, and its phase of 1.25 - 1 =
    // 0.25 ms is below the 1 ms needed, so two entries come out.
    ASSERT_THAT(kinds(entries), ElementsAre(Kind::Fragment, Kind::Violation));
    EXPECT_EQ(entries[0].summary, "1 bit érkezett (0x00), a bájt nem fejeződött be");
    // The violation carries the time at which the short phase began, not the 1.25 ms at which it
    // ended.
    EXPECT_EQ(entries[1].time, 1ms);
    EXPECT_EQ(entries[1].summary,
              "a PC-Link vonal 0.250 ms-ig állt (legalább 1 ms kell): a vezérlő elvétheti a "
              "bitet");
}

TEST(TrafficLog, FollowsThePortWrittenLast) {
    TrafficLog traffic(kBases, board::BoardRevision::V40, 0ns);
    EXPECT_FALSE(traffic.base());
    traffic.add(
        std::vector<port::PortWrite>{{0x378, 0x44, 0ms}, {0x37A, 0x02, 0ms}, {0x500, 0x01, 0ms}});
    // The write to 0x500 belongs to none of the known ports and changes neither the base nor the
    // levels.
    EXPECT_EQ(traffic.base(), 0x378U);
    EXPECT_EQ(traffic.data(), 0x44);
    EXPECT_EQ(traffic.control(), 0x02);

    // A new port starts with unknown levels.
    traffic.add(std::vector<port::PortWrite>{{0x27A, 0x0B, 1ms}});
    // 0x27A is 0x278 + 2, a control register, so this one write moves the log to the other port
    // while its data level stays unknown.
    EXPECT_EQ(traffic.base(), 0x278U);
    EXPECT_FALSE(traffic.data());
    EXPECT_EQ(traffic.control(), 0x0B);
}

TEST(TrafficLog, LevelsBeforeTheFirstWriteCount) {
    const board::PinMap pins = pinMap(board::BoardRevision::V40);
    const auto xStep = static_cast<std::uint8_t>(1U << pins.XStep);
    TrafficLog traffic(kBases, board::BoardRevision::V40, 0ns);
    traffic.setLevels(0x378, 0x00, 0x02);
    EXPECT_EQ(traffic.data(), 0x00);
    EXPECT_EQ(traffic.control(), 0x02);
    // The first write raises the step line from the level that stood there.
    traffic.add(std::vector<port::PortWrite>{{0x378, xStep, 5ms}});
    // One rising edge is enough for an entry, though the line has not fallen again.
    ASSERT_THAT(kinds(traffic.entries()), ElementsAre(Kind::Steps));
}

TEST(TrafficLog, KeepsTheNewestEntries) {
    link_rig::LinkRig rig;
    for (const board::Coil coil :
         {board::Coil::L1, board::Coil::L2, board::Coil::L3, board::Coil::L4, board::Coil::Off}) {
        // The pause after each command sets it apart from the next.
        ASSERT_EQ(rig.link.send(coilCommand(board::Axis::X, coil)), pclink::SendStatus::Sent);
        rig.clock.advance(20ms);
    }
    // The last argument limits the entries kept to three.
    TrafficLog traffic(kBases, board::BoardRevision::V40, 0ns, 3);
    traffic.add(rig.trace());
    rig.clock.advance(20ms);
    // A last write after the pause closes the stretch of the final command.
    traffic.add(std::vector<port::PortWrite>{{link_rig::kData, 0x00, rig.clock.now()}});
    const auto entries = traffic.entries();
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].summary, "X tengely: L3");
    EXPECT_EQ(entries[2].summary, "X tengely: Ki (fázisok kikapcsolva)");
    // Five commands less the three kept: L1 and L2 were dropped, the oldest first.
    EXPECT_EQ(traffic.droppedEntries(), 2U);
}

TEST(TrafficLog, TimesAreSecondsWithMilliseconds) {
    EXPECT_EQ(timeText(12345ms), "12.345 s");
    // 5.9 ms gives 0.005 s: the part below a millisecond is cut off, not rounded.
    EXPECT_EQ(timeText(5ms + 900us), "0.005 s");
    EXPECT_EQ(timeText(0ns), "0.000 s");
}

}  // namespace
}  // namespace quellar::trace
