#pragma once

#include "board_settling.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "control_lookup.h"
#include "core/port/stall_watch.h"
#include "core/trace/recording_port.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "link_bytes.h"
#include "scripted_port.h"
#include "simulated_environment.h"
#include "stepped_clock.h"
#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/settings_keys.h"
#include "window/shell/ini_settings_store.h"
#include "window/shell/lap.h"
#include "window/shell/lifecycle.h"
#include "window/widgets/spin_button.h"

namespace quellar::testing {

// The recorded dialogs, with a hook that runs while a message box is open, as the event loop of
// a modal box would run other work meanwhile.
class HookedDialogs : public FakeDialogs {
  public:
    window::form::MessageAnswer message(const window::form::MessageRequest& request) override {
        if (whileOpen) {
            whileOpen(request);
        }
        return FakeDialogs::message(request);
    }

    std::function<void(const window::form::MessageRequest&)> whileOpen;
};

// The user's settings file, with the order of the writes kept for the test. It is read when
// start-up first asks for a value, as the program reads it once it starts.
class OrderedIniStore : public window::form::SettingsStore {
  public:
    explicit OrderedIniStore(QString path) : m_path(std::move(path)) {}

    std::optional<QString> value(const QString& section, const QString& key) override {
        return store().value(section, key);
    }
    void setValue(const QString& section, const QString& key, const QString& value) override {
        store().setValue(section, key, value);
        writes << key;
    }
    void setValues(const QString& section,
                   const QList<window::form::SettingsValue>& values) override {
        store().setValues(section, values);
        for (const window::form::SettingsValue& value : values) {
            writes << value.key;
        }
    }
    QString writeFailure() const override { return m_store ? m_store->writeFailure() : QString(); }
    window::shell::IniSettingsStore& store() {
        if (!m_store) {
            m_store = window::shell::IniSettingsStore::atFile(m_path);
        }
        return *m_store;
    }

    QStringList writes;

  private:
    QString m_path;
    std::unique_ptr<window::shell::IniSettingsStore> m_store;
};

// Start-up and shutdown of the main window, on a real settings file and real folders.
// The folders are temporary, the clock stands still except for the link's sleeps, every port
// write is recorded and timed on `watch`, and the end of the process is counted instead of
// carried out. Put the settings and files the test needs in place, then start().
class LifecycleRig {
  public:
    LifecycleRig()
        : settingsFile(m_settingsDir.filePath(QStringLiteral("Quellar/Quellar.ini"))),
          port(watchedScriptedPort(), clock),
          settings(settingsFile),
          environment(simulatedEnvironment(dialogs, settings, clock, port)) {
        environment.executableFolder = m_executableDir.path();
        environment.recoveryFile =
            m_settingsDir.filePath(QStringLiteral("Quellar/Quellar-recovery.pwm"));
        environment.endProcess = [this] { ++processEnds; };
        environment.printError = [this](const QString& line) { errorLines << line; };
        port.setRecording(true);
    }

    ScriptedPort& scriptedPort() { return *m_scriptedPort; }

    // A value as an earlier run left it in the settings file.
    void store(const QString& key, const QString& value) {
        QSettings file(settingsFile, QSettings::IniFormat);
        file.setValue(window::form::settings_keys::kSection + QLatin1Char('/') + key, value);
    }
    // What the settings file holds now, read afresh.
    std::optional<QString> stored(const QString& key) const {
        const QSettings file(settingsFile, QSettings::IniFormat);
        const QString path = window::form::settings_keys::kSection + QLatin1Char('/') + key;
        if (!file.contains(path)) {
            return std::nullopt;
        }
        return file.value(path).toString();
    }

    // The settings file that an earlier run left.
    void takeSettingsFileOf(const LifecycleRig& earlier) {
        const QSettings file(earlier.settingsFile, QSettings::IniFormat);
        for (const QString& path : file.allKeys()) {
            store(path.section(QLatin1Char('/'), 1), file.value(path).toString());
        }
    }

    QString executableFile(const QString& name) const { return m_executableDir.filePath(name); }
    void writeExecutableFile(const QString& name, const QByteArray& bytes) const {
        QFile file(executableFile(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QString scratchFile(const QString& name) const { return m_scratchDir.filePath(name); }

    // Builds the window and runs its start-up, then shows it.
    void start() {
        lap = std::make_unique<window::shell::Lap>(environment);
        lap->load();
        settle(lap->boardLink());
        lap->show();
    }

    template <typename Control = QWidget>
    Control* control(const QString& name) const {
        return controlNamed<Control>(*lap, name);
    }
    QListWidget* lpt() const { return control<QListWidget>(QStringLiteral("LPT")); }
    QCheckBox* invert(int axis) const {
        return control<QCheckBox>(QStringLiteral("Invert_%1").arg(axis));
    }
    // The selected `LPT` item, empty for none.
    QString selectedLpt() const {
        const QList<QListWidgetItem*> selected = lpt()->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }

    // The PC-Link bytes the board received at a data register since the last clear.
    std::vector<std::uint8_t> linkBytes(std::uint32_t data = kData) const {
        settle(lap->boardLink());
        return testing::linkBytes(port.trace(), data, lap->boardLink().pins());
    }

    // Runs the event loop until the shutdown has ended: the off commands go out on the session's
    // worker, and the choices are stored and the process ended once their end is taken in.
    // False if that takes longer than `limitMs`.
    bool runUntilEnded(int limitMs = 10000) const {
        const QDeadlineTimer deadline(limitMs);
        while (!lap->lifecycle().ended()) {
            if (deadline.hasExpired()) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QTest::qWait(1);
        }
        return true;
    }

    // Moves the X half-step time to `value`, as its spin button does: the set is modified.
    void modify(int value = 77) {
        lap->motorSetup().FolLe[0]->setValue(value);
        QVERIFY(lap->state().modified);
    }

  private:
    std::unique_ptr<port::Port> watchedScriptedPort() {
        auto scripted = std::make_unique<ScriptedPort>();
        m_scriptedPort = scripted.get();
        return std::make_unique<port::StallWatchedPort>(std::move(scripted), watch);
    }

    QTemporaryDir m_settingsDir;
    QTemporaryDir m_executableDir;
    QTemporaryDir m_scratchDir;
    ScriptedPort* m_scriptedPort = nullptr;

  public:
    const QString settingsFile;
    HookedDialogs dialogs;
    timing::FakeClock clock;
    // The port's accesses are timed on a clock of their own, which the test steps while the
    // session's threads read it: set environment.portWatch to &watch before start() to have the
    // window look at them.
    timing::SteppedClock watchClock;
    port::StallWatch watch{watchClock};
    trace::RecordingPort port;
    OrderedIniStore settings;
    window::form::Environment environment;
    int processEnds = 0;
    QStringList errorLines;  // what went to the standard error
    std::unique_ptr<window::shell::Lap> lap;
};

inline const std::vector<std::uint8_t> kAllOff{99, 0, 16, 110, 0, 16, 120, 0, 16};

}  // namespace quellar::testing
