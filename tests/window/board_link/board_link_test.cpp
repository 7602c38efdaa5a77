#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <QScopeGuard>
#include <QTest>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/board/messages.h"
#include "core/timing/timing_priority.h"
#include "link_window_rig.h"
#include "pausing_port.h"
#include "scripted_port.h"

using quellar::board::Axis;
using quellar::board::Coil;
using quellar::testing::kData;
using quellar::testing::LinkWindowRig;
using quellar::testing::PausingPort;
using quellar::testing::ScriptedPort;
using quellar::testing::settle;
using quellar::window::form::MessageIcon;
using Bytes = std::vector<std::uint8_t>;

class BoardLinkTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void addressIsReadForEveryTransfer();
    void refusalIsToldOncePerAction();
    void controlAddressFollowsTheKnownBases_data();
    void controlAddressFollowsTheKnownBases();
    void commandsGoOutAsCoilBytes();
    void writeDuringATransferIsDropped();
    void idleDropsBothLinkLines();
    void failureOfAPlainWriteIsToldAfterTheHandler();
    void realTimeIsAskedForTheTimingThreadAlone();
    void offCutOnTheWayOutIsSentAgainAndTold_data();
    void offCutOnTheWayOutIsSentAgainAndTold();

  private:
    std::unique_ptr<LinkWindowRig> m_rig;
};

void BoardLinkTest::init() {
    m_rig = std::make_unique<LinkWindowRig>();
}

void BoardLinkTest::cleanup() {
    m_rig.reset();
}

void BoardLinkTest::addressIsReadForEveryTransfer() {
    const Bytes bytes{0x55};
    QVERIFY(m_rig->board().send(bytes));
    m_rig->lpt()->setCurrentRow(1);
    QVERIFY(m_rig->board().send(bytes));

    QCOMPARE(m_rig->linkBytes(kData), Bytes{0x55});
    QCOMPARE(m_rig->linkBytes(0x278), Bytes{0x55});
}

void BoardLinkTest::refusalIsToldOncePerAction() {
    m_rig->lpt()->setCurrentRow(-1);
    auto& board = m_rig->board();

    // One handler trying three accesses: one message.
    QVERIFY(!board.sendCoil(Axis::X, Coil::Off));
    QVERIFY(!board.idleLines());
    QVERIFY(!board.dataAddress());
    QCOMPARE(m_rig->dialogs.messages.size(), std::size_t{1});
    QCOMPARE(m_rig->dialogs.messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(m_rig->dialogs.messages[0].title, quellar::window::form::kApplicationTitle);

    // The next action, after the event loop has run, is told again.
    QCoreApplication::processEvents();
    QVERIFY(!board.sendAllOff());
    QCOMPARE(m_rig->dialogs.messages.size(), std::size_t{2});
    QVERIFY(m_rig->port.trace().empty());
}

void BoardLinkTest::controlAddressFollowsTheKnownBases_data() {
    QTest::addColumn<std::uint32_t>("base");
    QTest::addColumn<std::optional<std::uint32_t>>("control");

    QTest::newRow("&H378") << std::uint32_t{0x378} << std::optional<std::uint32_t>{0x37A};
    QTest::newRow("&H278") << std::uint32_t{0x278} << std::optional<std::uint32_t>{0x27A};
    QTest::newRow("&H3BC") << std::uint32_t{0x3BC} << std::optional<std::uint32_t>{0x3BE};
    QTest::newRow("kernel port &HD010")
        << std::uint32_t{0xD010} << std::optional<std::uint32_t>{0xD012};
    QTest::newRow("unknown base") << std::uint32_t{0x300} << std::optional<std::uint32_t>{};
}

void BoardLinkTest::controlAddressFollowsTheKnownBases() {
    QFETCH(std::uint32_t, base);
    QFETCH(std::optional<std::uint32_t>, control);
    m_rig.reset();
    m_rig = std::make_unique<LinkWindowRig>(
        LinkWindowRig::Options{.extraLptItems = {QStringLiteral("&HD010")}});

    QCOMPARE(m_rig->board().controlAddress(base), control);
}

void BoardLinkTest::commandsGoOutAsCoilBytes() {
    QVERIFY(m_rig->board().sendCoil(Axis::Y, Coil::L3));
    QVERIFY(m_rig->board().sendAllOff());

    QCOMPARE(m_rig->linkBytes(), (Bytes{110, 0, 4, 99, 0, 16, 110, 0, 16, 120, 0, 16}));
    QVERIFY(m_rig->dialogs.messages.empty());
}

void BoardLinkTest::writeDuringATransferIsDropped() {
    const Bytes bytes{0x00, 0x00};
    std::size_t tries = 0;
    QVERIFY(m_rig->board().send(bytes, [this, &tries](std::size_t) {
        // Each byte's end is taken in before the transfer's: it is still under way.
        QVERIFY(m_rig->board().busy());
        m_rig->board().write(kData, 0xFF);
        ++tries;
    }));
    QVERIFY(m_rig->board().busy());
    m_rig->board().write(kData, 0xFF);

    QVERIFY(settle(m_rig->board()));
    QCOMPARE(tries, bytes.size());
    QVERIFY(!m_rig->board().busy());
    // Only the link lines (bits 5 and 7 on PCB V4.x) ever went high.
    for (const quellar::port::PortWrite& write : m_rig->port.trace()) {
        QCOMPARE(write.value & 0x5F, 0);
    }
    // Three writes per bit, and nothing else.
    QCOMPARE(m_rig->port.trace().size(), std::size_t{2 * 8 * 3});
}

void BoardLinkTest::idleDropsBothLinkLines() {
    m_rig->board().write(kData, 0xFF);
    QVERIFY(settle(m_rig->board()));
    m_rig->port.clearTrace();

    QVERIFY(m_rig->board().idleLines());
    QVERIFY(settle(m_rig->board()));

    // PCB V4.x: LinkData on bit 5, LinkClock on bit 7.
    QCOMPARE(m_rig->port.trace().size(), std::size_t{1});
    QCOMPARE(m_rig->port.trace()[0].value, std::uint8_t{0x5F});
}

void BoardLinkTest::failureOfAPlainWriteIsToldAfterTheHandler() {
    m_rig.reset();
    m_rig =
        std::make_unique<LinkWindowRig>(LinkWindowRig::Options{}, std::make_unique<ScriptedPort>());
    static_cast<ScriptedPort&>(m_rig->port.inner()).failNextWrite("Hiba");

    m_rig->board().write(kData, 1);
    m_rig->board().write(kData, 2);
    QVERIFY(m_rig->dialogs.messages.empty());
    QVERIFY(settle(m_rig->board()));
    QCoreApplication::processEvents();

    QCOMPARE(m_rig->dialogs.messages.size(), std::size_t{1});
    QCOMPARE(m_rig->dialogs.messages[0].text, QStringLiteral("Hiba"));
}

namespace {

// RealtimeKit that refuses and notes which threads it was asked for.
class RefusingBroker final : public quellar::timing::RealtimeBroker {
  public:
    bool makeThreadRealtime(std::uint64_t threadId, int /*priority*/) override {
        asked.push_back(threadId);
        return false;
    }
    std::vector<std::uint64_t> asked;
};

}  // namespace

void BoardLinkTest::realTimeIsAskedForTheTimingThreadAlone() {
    RefusingBroker broker;
    m_rig.reset();
    m_rig = std::make_unique<LinkWindowRig>(LinkWindowRig::Options{
        .prepare = [&broker](quellar::window::form::Environment& environment) {
            environment.realtime = &broker;
        }});
    const auto rigGoesFirst = qScopeGuard([this] { m_rig.reset(); });
    broker.asked.clear();

    QVERIFY(m_rig->board().sendCoil(Axis::X, Coil::L1));
    QVERIFY(settle(m_rig->board()));

    QCOMPARE(broker.asked.size(), std::size_t{1});
    QVERIFY(broker.asked.front() != static_cast<std::uint64_t>(gettid()));
    // Refused by RealtimeKit, the timing thread may still have got SCHED_FIFO; the window
    // thread never asks.
    int policy = -1;
    sched_param priority{};
    pthread_getschedparam(pthread_self(), &policy, &priority);
    QCOMPARE(policy, SCHED_OTHER);
}

void BoardLinkTest::offCutOnTheWayOutIsSentAgainAndTold_data() {
    QTest::addColumn<int>("cuts");  // how many of the offs a pause cuts
    QTest::newRow("the first") << 1;
    QTest::newRow("the first and the one after it") << 2;
}

// The end of a run, with nobody at the window: the off is cut by a stall of the process (the
// window thread sends it itself, without the event loop), so it goes out whole once more, and
// the error output says so.
void BoardLinkTest::offCutOnTheWayOutIsSentAgainAndTold() {
    QFETCH(int, cuts);
    m_rig.reset();
    auto pausing = std::make_unique<PausingPort>();
    PausingPort& port = *pausing;
    m_rig = std::make_unique<LinkWindowRig>(LinkWindowRig::Options{}, std::move(pausing));
    QStringList printed;
    m_rig->environment.printError = [&printed](const QString& text) { printed << text; };
    m_rig->board().setUnattended(true);
    quellar::timing::FakeClock& clock = m_rig->clock;
    const std::function<void()> stall = [&clock] { clock.advance(std::chrono::seconds(2)); };
    // In the second byte of the first off; then in the first byte of the one after it.
    port.pauseAfter(30, [&, cuts] {
        stall();
        if (cuts == 2) {
            port.pauseAfter(12, stall);
        }
    });

    QVERIFY(!m_rig->board().sendAllOffEverywhereNow());

    QCOMPARE(printed.size(), 1);
    QVERIFY2(printed[0].startsWith(QString::fromUtf8(
                 "Az átvitel megszakadt: a(z) 2. bájt közben 2001 ms szünet volt")),
             qPrintable(printed[0]));
    QVERIFY(m_rig->dialogs.messages.empty());
    const auto offCommands = quellar::board::shutdownCommands();
    if (cuts == 1) {
        QVERIFY2(printed[0].endsWith(
                     QString::fromUtf8("Mindhárom tengely kikapcsolása utána újra elment.")),
                 qPrintable(printed[0]));
        // What the board read last is the whole off.
        const Bytes read = m_rig->linkBytes();
        QVERIFY(read.size() >= offCommands.size());
        QCOMPARE(Bytes(read.end() - static_cast<long>(offCommands.size()), read.end()),
                 Bytes(offCommands.begin(), offCommands.end()));
    } else {
        QVERIFY2(printed[0].contains(QString::fromUtf8(
                     "Az utána küldött kikapcsolás is megszakadt (a(z) 1. bájt közben 2001 ms")),
                 qPrintable(printed[0]));
    }
}

QTEST_MAIN(BoardLinkTest)
#include "board_link_test.moc"
