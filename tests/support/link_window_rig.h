// The main window on fakes, for tests that look at what went over the wire.
#pragma once

#include "board_settling.h"

#include <QListWidget>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "control_lookup.h"
#include "core/port/simulated_port.h"
#include "core/trace/recording_port.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "link_bytes.h"
#include "memory_settings_store.h"
#include "simulated_environment.h"
#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/shell/lap.h"

namespace quellar::testing {

// The main window on fakes for what goes over the wire: every port write is recorded.
// The clock stands still except for the link's sleeps; the port is simulated unless the test
// brings its own. The first `LPT` item is selected, as start-up leaves it with an empty settings
// store. Without `load`, the test runs the start-up itself, after preparing the settings.
class LinkWindowRig {
  public:
    struct Options {
        bool portIsSimulated = true;
        QStringList extraLptItems{};
        bool load = true;
        // What the test sets in the environment before the window is built: the board link's
        // session takes its port watch, waiters and real-time broker from it then.
        std::function<void(window::form::Environment&)> prepare{};
    };

    LinkWindowRig() : LinkWindowRig(Options{}) {}
    explicit LinkWindowRig(const Options& options, std::unique_ptr<port::Port> inner =
                                                       std::make_unique<port::SimulatedPort>())
        : port(std::move(inner), clock),
          environment(simulatedEnvironment(dialogs, settings, clock, port)) {
        if (!options.portIsSimulated) {
            environment.portName = QStringLiteral("/dev/parport0 (0x378)");
            environment.portIsSimulated = false;
        }
        environment.extraLptItems = options.extraLptItems;
        // Every write passes the recorder, as in the program; the session marks its messages.
        environment.recorder = &port;
        if (options.prepare) {
            options.prepare(environment);
        }
        lap = std::make_unique<window::shell::Lap>(environment);
        if (options.load) {
            lap->load();
        }
        lpt()->setCurrentRow(0);
        settle(board());
        port.setRecording(true);
        lap->show();
        // The operator's first action comes a moment after start-up has idled the lines.
        clock.advance(std::chrono::seconds(1));
    }

    template <typename Control = QWidget>
    Control* control(const QString& name) const {
        return controlNamed<Control>(*lap, name);
    }
    QListWidget* lpt() const { return control<QListWidget>(QStringLiteral("LPT")); }
    window::board_link::BoardLink& board() const { return lap->boardLink(); }

    // The PC-Link bytes the board received at the data register, once every request is out.
    std::vector<std::uint8_t> linkBytes(std::uint32_t data = kData) const {
        settle(board());
        return testing::linkBytes(port.trace(), data, board().pins());
    }

    FakeDialogs dialogs;
    MemorySettingsStore settings;
    timing::FakeClock clock;
    trace::RecordingPort port;
    window::form::Environment environment;
    std::unique_ptr<window::shell::Lap> lap;
};

}  // namespace quellar::testing
