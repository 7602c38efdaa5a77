#pragma once

#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/environment.h"
#include "app/lap.h"
#include "fake_dialogs.h"
#include "link/board_link.h"
#include "link/decoder.h"
#include "link/fake_clock.h"
#include "link/recording_port.h"
#include "link/simulated_port.h"
#include "memory_settings_store.h"

namespace quellar::testing {

inline constexpr std::uint32_t kData = 0x378;

// The main window after start-up on fakes, with every port write recorded: a clock that stands
// still except for the link's sleeps, and a simulated port (or the test's own) behind a
// recorder. The first `LPT` item is selected, as start-up leaves it with an empty settings
// store. Without `load`, the test runs the start-up itself, after preparing the settings.
class LinkWindowRig {
  public:
    struct Options {
        bool portIsSimulated = true;
        QStringList extraLptItems{};
        bool load = true;
    };

    LinkWindowRig() : LinkWindowRig(Options{}) {}
    explicit LinkWindowRig(const Options& options, std::unique_ptr<link::Port> inner =
                                                       std::make_unique<link::SimulatedPort>())
        : port(std::move(inner), clock),
          environment{.dialogs = dialogs,
                      .settings = settings,
                      .clock = clock,
                      .port = port,
                      .portName = options.portIsSimulated ? QStringLiteral("Szimulált port")
                                                          : QStringLiteral("/dev/parport0 (0x378)"),
                      .portIsSimulated = options.portIsSimulated,
                      .executableFolder = QString(),
                      .extraLptItems = options.extraLptItems},
          lap(std::make_unique<window::Lap>(environment)) {
        if (options.load) {
            lap->load();
        }
        lpt()->setCurrentRow(0);
        port.setRecording(true);
        lap->show();
    }

    template <typename Control = QWidget>
    Control* control(const QString& name) const {
        auto* found = lap->findChild<Control*>(name);
        if (found == nullptr) {
            qFatal("the window has no %s named %s", Control::staticMetaObject.className(),
                   qPrintable(name));
        }
        return found;
    }
    QListWidget* lpt() const { return control<QListWidget>(QStringLiteral("LPT")); }
    window::BoardLink& board() const { return lap->boardLink(); }

    // The PC-Link bytes the board received at the data register.
    std::vector<std::uint8_t> linkBytes(std::uint32_t data = kData) const {
        std::vector<std::uint8_t> values;
        for (const link::LinkByte& byte :
             link::decodeTrace(port.trace(), data, board().pins()).bytes) {
            values.push_back(byte.value);
        }
        return values;
    }

    FakeDialogs dialogs;
    MemorySettingsStore settings;
    link::FakeClock clock;
    link::RecordingPort port;
    window::Environment environment;
    std::unique_ptr<window::Lap> lap;
};

}  // namespace quellar::testing

// Byte lists in failure messages, as hexadecimal values.
template <>
inline char* QTest::toString(const std::vector<std::uint8_t>& bytes) {
    QStringList values;
    for (const std::uint8_t value : bytes) {
        values << QStringLiteral("0x%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return qstrdup(values.join(QStringLiteral(", ")).toUtf8().constData());
}
