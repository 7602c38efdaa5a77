#include "window/shell/watchdog_report.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>

#include "core/watchdog/watchdog.h"
#include "window/board_link/board_link.h"
#include "window_fixture.h"

using quellar::board::BoardRevision;
using quellar::port_survey::PortChoice;
using quellar::testing::WindowFixture;
using quellar::watchdog::WatchdogListener;
using quellar::watchdog::WatchdogProcess;
using quellar::watchdog::WatchedPort;

// The watchdog learns which port to switch off from the window: the back-end and address it
// opened, every `LPT` address of the run and the board revision, each time one of them changes;
// and the language it tells a failure in. The pipe never holds the window up, and a watchdog
// that dies is told and replaced.
class WatchdogReportTest : public QObject {
    Q_OBJECT
  private slots:
    void tellsThePortAndEveryChangeOfIt();
    void aFullPipeNeverBlocksAndTheNextMessageHasEverything();
    void aDeadWatchdogIsToldAndReplaced();
};

namespace {

const PortChoice kBackEnd{PortChoice::Kind::Record, "/tmp/port.rec"};

// A stand-in watchdog: a process that only waits, and the pipe the report writes to, read here.
struct StandIn {
    StandIn() {
        QVERIFY(::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0);
        pid = ::fork();
        if (pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~StandIn() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(ends[0]);
    }
    WatchdogProcess process() const { return {pid, ends[1]}; }
    void read() {
        char buffer[4096];
        ssize_t count = 0;
        while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0) {
            const std::string_view bytes(buffer, static_cast<std::size_t>(count));
            messages += static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
            listener.feed(bytes);
        }
    }
    int ends[2] = {-1, -1};
    pid_t pid = -1;
    WatchdogListener listener;
    int messages = 0;
};

std::vector<std::uint32_t> addressesOf(const WatchdogListener& listener) {
    return listener.port() ? listener.port()->dataAddresses : std::vector<std::uint32_t>{};
}

}  // namespace

void WatchdogReportTest::tellsThePortAndEveryChangeOfIt() {
    WindowFixture window;
    StandIn watchdog;
    auto* LPT = window.control<QListWidget>(QStringLiteral("LPT"));
    LPT->setCurrentRow(0);
    const quellar::window::shell::WatchdogReport report(window.lap().boardLink(), kBackEnd, 0x378,
                                                        [&] { return watchdog.process(); }, {});
    watchdog.read();
    QCOMPARE(
        watchdog.listener.port(),
        std::optional(WatchedPort{kBackEnd, 0x378, {0x378}, window.lap().boardLink().revision()}));
    QCOMPARE(watchdog.listener.language(), std::optional(quellar::i18n::Language::Hungarian));
    const int first = watchdog.messages;

    LPT->setCurrentRow(2);
    window.lap().menus().Mpcb32->trigger();
    watchdog.read();
    // The address selected before stays told: the board there may be energised.
    QCOMPARE(watchdog.listener.port(),
             std::optional(WatchedPort{kBackEnd, 0x378, {0x378, 0x3BC}, BoardRevision::V32}));
    QVERIFY(watchdog.messages > first);
    const int second = watchdog.messages;

    // The same choice again tells nothing new.
    window.lap().menus().Mpcb32->trigger();
    watchdog.read();
    QCOMPARE(watchdog.messages, second);
    QVERIFY(!watchdog.listener.done());
}

void WatchdogReportTest::aFullPipeNeverBlocksAndTheNextMessageHasEverything() {
    WindowFixture window;
    StandIn watchdog;
    auto* LPT = window.control<QListWidget>(QStringLiteral("LPT"));
    LPT->setCurrentRow(0);
    const quellar::window::shell::WatchdogReport report(window.lap().boardLink(), kBackEnd, 0x378,
                                                        [&] { return watchdog.process(); }, {});
    // A watchdog that reads nothing: its pipe is filled to the brim.
    const std::string filler(4096, '\n');
    while (::write(watchdog.ends[1], filler.data(), filler.size()) > 0) {
    }
    QElapsedTimer clock;
    clock.start();
    for (int change = 0; change < 3000; ++change) {
        LPT->setCurrentRow(change % 3);
    }
    window.lap().menus().Mpcb32->trigger();
    QVERIFY2(clock.elapsed() < 5000, "the window waited for the pipe");
    // Once it reads again, what it missed comes whole.
    watchdog.read();
    QCoreApplication::processEvents();
    watchdog.read();
    QCOMPARE(addressesOf(watchdog.listener), (std::vector<std::uint32_t>{0x278, 0x378, 0x3BC}));
    QCOMPARE(watchdog.listener.port()->revision, BoardRevision::V32);
}

void WatchdogReportTest::aDeadWatchdogIsToldAndReplaced() {
    WindowFixture window;
    std::vector<std::unique_ptr<StandIn>> started;
    QStringList told;
    window.control<QListWidget>(QStringLiteral("LPT"))->setCurrentRow(1);
    const quellar::window::shell::WatchdogReport report(
        window.lap().boardLink(), kBackEnd, 0x378,
        [&] {
            started.push_back(std::make_unique<StandIn>());
            return started.back()->process();
        },
        [&](const QString& text) { told << text; });
    QCOMPARE(started.size(), std::size_t{1});
    ::kill(started.front()->pid, SIGKILL);
    QTRY_COMPARE(started.size(), std::size_t{2});
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.front().contains(QStringLiteral("SIGKILL")), qPrintable(told.front()));
    // The new one is told everything at once: the address selected now, and the one the
    // start-up wrote to.
    started.back()->read();
    QCOMPARE(addressesOf(started.back()->listener), (std::vector<std::uint32_t>{0x278, 0x378}));
    QCOMPARE(report.process().pid, started.back()->pid);
}

QTEST_MAIN(WatchdogReportTest)
#include "watchdog_report_test.moc"
