#pragma once

#include "board_settling.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/port/simulated_port.h"
#include "core/trace/recording_port.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "link_bytes.h"
#include "memory_settings_store.h"
#include "simulated_environment.h"
#include "window/board_link/board_link.h"
#include "window/board_link/link_handlers.h"
#include "window/form/environment.h"
#include "window/form/shared_state.h"
#include "window/form/tab_canvas.h"
#include "window/test_pages/diagnostics_pages.h"

namespace quellar::testing {

// A click on the box or circle of a check box or option button, where the operator aims.
inline void clickIndicator(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The three diagnostics pages alone, on a tab control of their own, with port writes recorded
// by the recorder the link knows from the start, as in the program. The clock stands still
// except for the link's sleeps and the port is simulated. The first `LPT` item is selected, as
// start-up would leave it, and the window is shown and active. The generator's ticks are run by
// hand, or by the program's timing thread.
class DiagnosticsRig {
  public:
    enum class Ticks { ByHand, TimingThread };

    explicit DiagnosticsRig(
        Ticks ticks = Ticks::ByHand,
        std::unique_ptr<port::Port> inner = std::make_unique<port::SimulatedPort>())
        : port(std::move(inner), clock),
          environment(
              rigEnvironment(simulatedEnvironment(dialogs, settings, clock, port), ticks, port)),
          tabs(std::make_unique<QTabWidget>()),
          canvases{window::form::addTabCanvas(tabs.get(), QStringLiteral("page1"),
                                              QStringLiteral("Teszt")),
                   window::form::addTabCanvas(tabs.get(), QStringLiteral("page2"),
                                              QStringLiteral("PC-Link")),
                   window::form::addTabCanvas(tabs.get(), QStringLiteral("page3"),
                                              QString::fromUtf8("Infó"))},
          board(environment, tabs.get()),
          pages(canvases, board, environment, state) {
        tabs->resize(626, 417);
        window::board_link::LinkHandlers::bindLptList(environment.extraLptItems, board,
                                                      canvases.test);
        pages.testPage().LPT->setCurrentRow(0);
        QVERIFY(settle(board));
        port.setRecording(true);
        tabs->show();
        tabs->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tabs.get()));
    }

    void showPage(int index) { tabs->setCurrentIndex(index); }

    // The bytes written to one register since the trace was last cleared; held, as a tick may
    // be writing.
    std::vector<std::uint8_t> writesTo(std::uint32_t address) {
        settle(board);
        const auto held = holdPort(board);
        return testing::writesTo(port.trace(), address);
    }

    // The PC-Link bytes the board received since the trace was last cleared.
    std::vector<std::uint8_t> linkBytes() {
        settle(board);
        return testing::linkBytes(port.trace(), kData, board.pins());
    }

    static window::form::Environment rigEnvironment(window::form::Environment environment,
                                                    Ticks ticks, trace::RecordingPort& recorder) {
        if (ticks == Ticks::TimingThread) {
            environment.generatorTicks = {};
        }
        environment.recorder = &recorder;
        return environment;
    }

    FakeDialogs dialogs;
    MemorySettingsStore settings;
    timing::FakeClock clock;
    trace::RecordingPort port;
    window::form::Environment environment;
    window::form::SharedState state;
    std::unique_ptr<QTabWidget> tabs;
    window::test_pages::DiagnosticsPages::Canvases canvases;
    window::board_link::BoardLink board;
    window::test_pages::DiagnosticsPages pages;
};

}  // namespace quellar::testing
