#pragma once

#include <QCheckBox>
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
#include <string>
#include <utility>
#include <vector>

#include "app/environment.h"
#include "app/ini_settings_store.h"
#include "app/lap.h"
#include "app/settings_keys.h"
#include "fake_dialogs.h"
#include "link/board_link.h"
#include "link/decoder.h"
#include "link/fake_clock.h"
#include "link/port.h"
#include "link/recording_port.h"
#include "link/simulated_port.h"
#include "widgets/spin_button.h"

namespace quellar::testing {

inline constexpr std::uint32_t kData = 0x378;

// The recorded dialogs, with a hook that runs while a message box is open, as the event loop of
// a modal box would run other work meanwhile.
class HookedDialogs : public FakeDialogs {
  public:
    window::MessageAnswer message(const window::MessageSpec& spec) override {
        if (whileOpen) {
            whileOpen(spec);
        }
        return FakeDialogs::message(spec);
    }

    std::function<void(const window::MessageSpec&)> whileOpen;
};

// A simulated port that can run something on its next write, as an interruption arriving
// while the board is being driven.
class TriggerPort : public link::Port {
  public:
    std::uint8_t read(std::uint32_t address) override { return m_port.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override {
        m_port.write(address, value);
        if (onNextWrite) {
            const auto run = std::move(onNextWrite);
            onNextWrite = nullptr;
            run();
        }
    }

    std::optional<std::string> takeFailure() override { return std::exchange(failure, {}); }

    std::function<void()> onNextWrite;
    std::optional<std::string> failure;  // reported once, at the next look

  private:
    link::SimulatedPort m_port;
};

// The user's settings file, with the order of the writes kept for the test.
class OrderedIniStore : public window::SettingsStore {
  public:
    explicit OrderedIniStore(const QString& path)
        : m_store(window::IniSettingsStore::atFile(path)) {}

    std::optional<QString> value(const QString& section, const QString& key) override {
        return m_store->value(section, key);
    }
    void setValue(const QString& section, const QString& key, const QString& value) override {
        m_store->setValue(section, key, value);
        writes << key;
    }

    QStringList writes;

  private:
    std::unique_ptr<window::IniSettingsStore> m_store;
};

// The main window on a temporary settings folder (a real INI file), a temporary executable
// folder, a clock that stands still except for the link's sleeps and a simulated port whose
// writes are all recorded. The end of the process is counted instead of carried out. Put the
// settings and files the test needs in place, then start().
class LifecycleRig {
  public:
    LifecycleRig()
        : settingsFile(m_settingsDir.filePath(QStringLiteral("Quellar/Quellar.ini"))),
          port(std::make_unique<TriggerPort>(), clock),
          settings(settingsFile),
          environment{.dialogs = dialogs,
                      .settings = settings,
                      .clock = clock,
                      .port = port,
                      .portName = QStringLiteral("Szimulált port"),
                      .portIsSimulated = true,
                      .executableFolder = m_executableDir.path(),
                      .recoveryFile =
                          m_settingsDir.filePath(QStringLiteral("Quellar/Quellar-recovery.pwm")),
                      .endProcess = [this] { ++processEnds; }} {
        port.setRecording(true);
    }

    TriggerPort& triggerPort() { return static_cast<TriggerPort&>(port.inner()); }

    // A value as an earlier run left it in the settings file.
    void store(const QString& key, const QString& value) {
        QSettings file(settingsFile, QSettings::IniFormat);
        file.setValue(window::settings_keys::kSection + QLatin1Char('/') + key, value);
    }
    // What the settings file holds now, read afresh.
    std::optional<QString> stored(const QString& key) const {
        const QSettings file(settingsFile, QSettings::IniFormat);
        const QString path = window::settings_keys::kSection + QLatin1Char('/') + key;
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
        lap = std::make_unique<window::Lap>(environment);
        lap->load();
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
        std::vector<std::uint8_t> values;
        for (const link::LinkByte& byte :
             link::decodeTrace(port.trace(), data, lap->boardLink().pins()).bytes) {
            values.push_back(byte.value);
        }
        return values;
    }

    // Moves the X half-step time to `value`, as its spin button does: the set is modified.
    void modify(int value = 77) {
        lap->motorSetup().FolLe[0]->setValue(value);
        QVERIFY(lap->state().modified);
    }

  private:
    QTemporaryDir m_settingsDir;
    QTemporaryDir m_executableDir;
    QTemporaryDir m_scratchDir;

  public:
    const QString settingsFile;
    HookedDialogs dialogs;
    link::FakeClock clock;
    link::RecordingPort port;
    OrderedIniStore settings;
    window::Environment environment;
    int processEnds = 0;
    std::unique_ptr<window::Lap> lap;
};

inline const std::vector<std::uint8_t> kAllOff{99, 0, 16, 110, 0, 16, 120, 0, 16};

}  // namespace quellar::testing

// Byte lists in failure messages, as decimal values.
template <>
inline char* QTest::toString(const std::vector<std::uint8_t>& bytes) {
    QStringList values;
    for (const std::uint8_t value : bytes) {
        values << QString::number(value);
    }
    return qstrdup(values.join(QStringLiteral(", ")).toUtf8().constData());
}
