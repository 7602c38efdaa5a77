#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "app/desktop_dialogs.h"
#include "app/fonts.h"
#include "app/ini_settings_store.h"
#include "app/lap.h"
#include "link/board_link.h"
#include "link/port_choice.h"
#include "link/port_startup.h"
#include "link/recording_port.h"
#include "link/system_calls.h"
#include "link/system_clock.h"
#include "link/vcd.h"

namespace {

// Exit status when the command line cannot be followed.
constexpr int kUsageError = 2;

void printError(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString appName = QFileInfo(QApplication::applicationFilePath()).completeBaseName();
    QApplication::setApplicationName(appName);
    QApplication::setApplicationVersion(QStringLiteral("2.2.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Léptetőmotor-vezérlő beállító és teszt programja."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"),
        QStringLiteral("A port elérése: auto, sim, ppdev, ppdev:/dev/parportN vagy direct "
                       "(alapesetben a \"Port\" beállítás, ennek hiányában auto)."),
        QStringLiteral("mód"));
    const QCommandLineOption vcdOption(
        QStringLiteral("vcd"),
        QStringLiteral("A portra írt összes bájt felvétele; kilépéskor Value Change Dump "
                       "fájlba kerül."),
        QStringLiteral("fájl"));
    parser.addOptions({portOption, vcdOption});
    parser.process(application);

    std::optional<QString> portChoice;
    if (parser.isSet(portOption)) {
        portChoice = parser.value(portOption);
        if (!quellar::link::parsePortChoice(portChoice->toStdString())) {
            printError(QString::fromStdString(
                quellar::link::invalidPortChoiceMessage(portChoice->toStdString())));
            return kUsageError;
        }
    }
    // Opened now, so that a path that cannot be written is told before the run, not after it.
    std::ofstream vcdFile;
    if (parser.isSet(vcdOption)) {
        vcdFile.open(QFile::encodeName(parser.value(vcdOption)).toStdString());
        if (!vcdFile) {
            printError(QStringLiteral("A VCD fájl nem írható: ") + parser.value(vcdOption));
            return kUsageError;
        }
    }

    quellar::window::installFormFonts();
    // The PC-Link phases are timed on this thread, the window's.
    quellar::link::prepareTimingThread();

    quellar::window::DesktopDialogs dialogs;
    quellar::window::IniSettingsStore settings(appName);
    quellar::link::SystemClock clock;
    quellar::window::StartupPort startup =
        quellar::window::openStartupPort(quellar::link::systemCalls(), settings, portChoice);
    // Every write passes the recorder; it records only for --vcd and while the port monitor is
    // open, and costs one flag test otherwise.
    quellar::link::RecordingPort recorder(std::move(startup.port), clock);
    recorder.setRecording(vcdFile.is_open());

    quellar::window::Environment environment{
        .dialogs = dialogs,
        .settings = settings,
        .clock = clock,
        .port = recorder,
        .portName = startup.name,
        .portIsSimulated = startup.simulated,
        .executableFolder = QApplication::applicationDirPath(),
        .extraLptItems = startup.extraLptItems,
        .recorder = &recorder,
    };

    quellar::window::Lap lap(environment);
    dialogs.setParentWindow(&lap);
    lap.load();
    lap.show();
    if (!startup.notices.isEmpty()) {
        const QString notice = startup.notices.join(QStringLiteral("\r\n"));
        printError(notice);
        dialogs.message({.icon = quellar::window::MessageIcon::Exclamation,
                         .buttons = quellar::window::MessageButtons::Ok,
                         .title = quellar::window::kApplicationTitle,
                         .text = notice});
    }
    const int status = QApplication::exec();

    if (vcdFile.is_open()) {
        quellar::link::writeVcd(vcdFile, recorder.trace(),
                                {.dataAddress = startup.lptBase,
                                 .controlAddress = startup.lptBase + 2,
                                 .revision = lap.boardLink().revision()});
        vcdFile.close();
        if (!vcdFile) {
            printError(QStringLiteral("A VCD fájl írása nem sikerült: ") + parser.value(vcdOption));
            return status == 0 ? 1 : status;
        }
    }
    return status;
}
