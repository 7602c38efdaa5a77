#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>

#include "app/desktop_dialogs.h"
#include "app/fonts.h"
#include "app/ini_settings_store.h"
#include "app/lap.h"
#include "app/lifecycle.h"
#include "app/recovery_file.h"
#include "app/signal_notifier.h"
#include "link/board_link.h"
#include "link/port_choice.h"
#include "link/port_startup.h"
#include "link/realtime_kit.h"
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

int run(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString appName = QFileInfo(QApplication::applicationFilePath()).completeBaseName();
    QApplication::setApplicationName(appName);
    QApplication::setApplicationVersion(QStringLiteral("2.2.0"));
    // The window speaks Hungarian, so do the buttons of its dialogs ("Igen", "Nem", "Mégse").
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_hu"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }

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

    // From here on Ctrl-C, kill and a closed terminal end the program the orderly way.
    const quellar::window::SignalNotifier signalNotifier;

    quellar::window::installFormFonts();

    quellar::window::DesktopDialogs dialogs;
    // Real-time priority for the timing threads alone; the window thread stays at normal.
    quellar::window::RealtimeKit realtimeKit;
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
        .recoveryFile = quellar::window::defaultRecoveryFile(appName),
        .realtime = &realtimeKit,
    };

    quellar::window::Lap lap(environment);
    dialogs.setParentWindow(&lap);
    // Every way out ends here, once shutdown has switched the board off and stored the choices:
    // the recording is written and the process ends before any other handler can run.
    environment.endProcess = [&] {
        bool recorded = true;
        if (vcdFile.is_open()) {
            quellar::link::writeVcd(vcdFile, recorder.trace(),
                                    {.dataAddress = startup.lptBase,
                                     .controlAddress = startup.lptBase + 2,
                                     .revision = lap.boardLink().revision()});
            vcdFile.close();
            recorded = static_cast<bool>(vcdFile);
            if (!recorded) {
                printError(QStringLiteral("A VCD fájl írása nem sikerült: ") +
                           parser.value(vcdOption));
            }
        }
        std::fflush(nullptr);
        std::_Exit(recorded ? EXIT_SUCCESS : EXIT_FAILURE);
    };
    QObject::connect(&signalNotifier, &quellar::window::SignalNotifier::received, &lap.lifecycle(),
                     &quellar::window::Lifecycle::endUnattended);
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
    lap.lifecycle().offerRecovery();
    // Does not return: every end of the event loop runs the shutdown, which ends the process.
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        return run(argc, argv);
    } catch (const std::exception& failure) {
        // Only the system refusing a resource (a timer, a file descriptor) ends up here.
        std::fprintf(stderr, "A program nem indítható: %s\n", failure.what());
        return EXIT_FAILURE;
    }
}
