#include "window/shell/watchdog_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QListWidget>
#include <QTest>

#include "core/watchdog/watchdog.h"
#include "window/board_link/board_link.h"
#include "window_fixture.h"

using quellar::board::BoardRevision;
using quellar::port_survey::PortChoice;
using quellar::testing::WindowFixture;
using quellar::watchdog::WatchdogListener;
using quellar::watchdog::WatchedPort;

// The watchdog learns which port to switch off from the window: the back-end and address it
// opened, the selected `LPT` item and the board revision, each time one of them changes; and the
// language it tells a failure in.
class WatchdogReportTest : public QObject {
    Q_OBJECT
  private slots:
    void tellsThePortAndEveryChangeOfIt();
};

namespace {

// What the watchdog has read so far; `messages` counts the lines.
struct PipeReader {
    PipeReader() { QVERIFY(::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0); }
    ~PipeReader() {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    void read() {
        char buffer[512];
        ssize_t count = 0;
        while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0) {
            const std::string_view bytes(buffer, static_cast<std::size_t>(count));
            messages += static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
            listener.feed(bytes);
        }
    }
    int ends[2] = {-1, -1};
    WatchdogListener listener;
    int messages = 0;
};

}  // namespace

void WatchdogReportTest::tellsThePortAndEveryChangeOfIt() {
    WindowFixture window;
    PipeReader pipe;
    const PortChoice backEnd{PortChoice::Kind::Record, "/tmp/port.rec"};
    const quellar::window::shell::WatchdogReport report(pipe.ends[1], window.lap().boardLink(),
                                                        backEnd, 0x378);
    auto* LPT = window.control<QListWidget>(QStringLiteral("LPT"));
    LPT->setCurrentRow(0);
    pipe.read();
    QCOMPARE(pipe.listener.port(), std::optional(WatchedPort{backEnd, 0x378, 0x378,
                                                             window.lap().boardLink().revision()}));
    QCOMPARE(pipe.listener.language(), std::optional(quellar::i18n::Language::Hungarian));
    const int first = pipe.messages;

    LPT->setCurrentRow(2);
    window.lap().menus().Mpcb32->trigger();
    pipe.read();
    QCOMPARE(pipe.listener.port(),
             std::optional(WatchedPort{backEnd, 0x378, 0x3BC, BoardRevision::V32}));
    QCOMPARE(pipe.messages, first + 2);

    // The same choice again tells nothing new.
    window.lap().menus().Mpcb32->trigger();
    pipe.read();
    QCOMPARE(pipe.messages, first + 2);
    QVERIFY(!pipe.listener.done());
}

QTEST_MAIN(WatchdogReportTest)
#include "watchdog_report_test.moc"
