// The window thread while an upload goes out with the port monitor open, offscreen on the
// simulated port and the real clock: a zero-interval timer notes every pass of the event loop,
// and the longest gap between two passes is how long the window was ever blocked. Beside it, in
// the same run and under the same load (`--load N` busy threads), the same window idle with the
// monitor open for as long. The target: the upload's longest gap of the same order as idle's,
// far below the board's message (480 ms), i.e. the window never waits for the board.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "bench_support.h"
#include "core/port/simulated_port.h"
#include "core/port/system_calls.h"
#include "core/timing/system_clock.h"
#include "core/timing_check/busy_load.h"
#include "core/trace/recording_port.h"
#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/menu_bar.h"
#include "window/shell/lap.h"

namespace {

using namespace quellar;
using Millis = std::chrono::duration<double, std::milli>;

constexpr int kDefaultRuns = 5;

// Answers every question "Igen" at once; nothing is asked of the desktop.
class AnsweringDialogs final : public window::form::Dialogs {
  public:
    window::form::MessageAnswer message(const window::form::MessageRequest& request) override {
        return request.buttons == window::form::MessageButtons::YesNo
                   ? window::form::MessageAnswer::Yes
                   : window::form::MessageAnswer::Ok;
    }
    std::optional<QString> fileName(const window::form::FileDialogRequest&) override {
        return std::nullopt;
    }
    void beep() override {}
    void notice(const QString&, const window::form::MessageRequest&) override {}
};

class NoSettings final : public window::form::SettingsStore {
  public:
    std::optional<QString> value(const QString&, const QString&) override { return std::nullopt; }
    void setValue(const QString&, const QString&, const QString&) override {}
    void setValues(const QString&, const QList<window::form::SettingsValue>&) override {}
};

// The gaps between the event loop's passes while `running` holds, in milliseconds.
std::vector<double> loopGaps(const std::function<bool()>& running) {
    std::vector<double> gaps;
    QElapsedTimer since;
    since.start();
    QTimer pass;
    pass.setInterval(0);
    QObject::connect(&pass, &QTimer::timeout, [&] {
        gaps.push_back(static_cast<double>(since.nsecsElapsed()) / 1e6);
        since.restart();
    });
    pass.start();
    while (running()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return gaps;
}

struct Figures {
    double longest = 0;
    double p99 = 0;
    double median = 0;
};

Figures figuresOf(const std::vector<double>& gaps) {
    return {*std::max_element(gaps.begin(), gaps.end()), bench::percentile(gaps, 0.99),
            bench::percentile(gaps, 0.5)};
}

}  // namespace

int main(int argc, char** argv) {
    const bench::BenchOptions options = bench::parseOptions(argc, argv);
    const int runs = options.runs > 0 ? options.runs : kDefaultRuns;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const timing_check::BusyLoad load(options.load);

    AnsweringDialogs dialogs;
    NoSettings settings;
    timing::SystemClock clock;
    trace::RecordingPort port(std::make_unique<port::SimulatedPort>(), clock);
    window::form::Environment environment{.dialogs = dialogs,
                                          .settings = settings,
                                          .clock = clock,
                                          .port = port,
                                          .systemCalls = port::systemCalls(),
                                          .portName = QStringLiteral("Szimulált port"),
                                          .portIsSimulated = true,
                                          .executableFolder = QString(),
                                          .extraLptItems = {},
                                          .recorder = &port};
    window::shell::Lap lap(environment);
    lap.load();
    lap.show();
    lap.menus().MBPortMonitor->trigger();
    window::board_link::BoardLink& board = lap.boardLink();
    auto* upload = lap.findChild<QPushButton*>(QStringLiteral("Letolt"));

    std::vector<double> idleLongest;
    std::vector<double> uploadLongest;
    std::printf("window loop: %s\n", bench::loadText(options.load).c_str());
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer took;
        took.start();
        QTimer::singleShot(0, upload, &QPushButton::click);
        bool started = false;
        const Figures during = figuresOf(loopGaps([&] {
            started = started || board.busy();
            return !started || board.requestsOut();
        }));
        const double uploadMs = static_cast<double>(took.nsecsElapsed()) / 1e6;
        QElapsedTimer idle;
        idle.start();
        const Figures calm = figuresOf(loopGaps([&] { return idle.elapsed() < uploadMs; }));
        idleLongest.push_back(calm.longest);
        uploadLongest.push_back(during.longest);
        std::printf(
            "run %d: upload %.1f ms, its event-loop gaps longest %.3f ms, p99 %.3f ms, median "
            "%.4f ms; idle for as long: longest %.3f ms, p99 %.3f ms\n",
            run + 1, uploadMs, during.longest, during.p99, during.median, calm.longest, calm.p99);
    }
    const double duringUpload = bench::percentile(uploadLongest, 0.5);
    const double whileIdle = bench::percentile(idleLongest, 0.5);
    std::printf(
        "median of %d runs: longest gap during an upload %.3f ms, idle %.3f ms, ratio %.2f\n", runs,
        duringUpload, whileIdle, duringUpload / whileIdle);
    return 0;
}
