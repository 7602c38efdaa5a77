#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "command_line.h"
#include "core/app/error_output.h"
#include "core/app/program_version.h"
#include "core/files/error_writer.h"
#include "core/files/standard_descriptors.h"
#include "core/i18n/language.h"
#include "core/port/system_calls.h"
#include "core/port_survey/port_choice.h"
#include "core/session/open_session.h"
#include "core/timing/system_clock.h"
#include "core/trace/recording_port.h"
#include "core/watchdog/watchdog_process.h"
#include "vcd_file.h"
#include "window/board_link/board_link.h"
#include "window/board_link/vcd_recording.h"
#include "window/form/fonts.h"
#include "window/form/texts.h"
#include "window/port_tools/port_startup.h"
#include "window/shell/desktop_dialogs.h"
#include "window/shell/exit_guard.h"
#include "window/shell/ini_settings_store.h"
#include "window/shell/language_choice.h"
#include "window/shell/lap.h"
#include "window/shell/lifecycle.h"
#include "window/shell/realtime_kit.h"
#include "window/shell/recovery_file.h"
#include "window/shell/signal_notifier.h"
#include "window/shell/start_file.h"
#include "window/shell/watchdog_notice.h"

namespace {

using quellar::window::form::Texts;

// Exit status when the command line cannot be followed.
constexpr int kUsageError = 2;

// The window's error output. A thread of its own writes it: a terminal held with Ctrl-S or a
// pager that stopped reading would hold the window thread in write(2), and with it the signals
// that end the program and its off. Never destroyed, so that what Qt tells while the process
// ends still finds it; an end through exit() gives the queue its bounded chance.
quellar::files::ErrorWriter& errorOutput() {
    static quellar::files::ErrorWriter* const writer = [] {
        auto* const made = new quellar::files::ErrorWriter(quellar::app::droppedErrorLinesNotice);
        std::atexit([] { errorOutput().finish(quellar::files::ErrorWriter::kFinishPatience); });
        return made;
    }();
    return *writer;
}

void printError(const QString& text) {
    errorOutput().write(text.toLocal8Bit().toStdString());
}

// Qt's own warnings (a platform plugin's, a dialog's) come on the window thread as well.
void printQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString line = qFormatLogMessage(type, context, message);
    // As Qt's own handler: nothing where the message pattern leaves nothing.
    if (line.isNull()) {
        return;
    }
    errorOutput().write(line.toLocal8Bit().toStdString());
    if (type == QtFatalMsg) {
        // Qt aborts next.
        errorOutput().finish(quellar::files::ErrorWriter::kFinishPatience);
    }
}

// The arguments as the application object will read them, before there is one.
QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// Names the running application after its executable, which also names its settings file, and
// gives it the program's version. Needs the application object.
QString nameApplication() {
    const QString appName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QCoreApplication::setApplicationName(appName);
    QCoreApplication::setApplicationVersion(QString::fromUtf8(quellar::app::kProgramVersionText));
    return appName;
}

// Installs the language of --lang, else of the setting, else of the locale; false, with the
// refusal told, when --lang names no language.
bool installChosenLanguage(quellar::window::form::SettingsStore& settings) {
    const quellar::window::shell::LanguageChoice language = quellar::window::shell::chooseLanguage(
        QCoreApplication::arguments(), settings,
        quellar::i18n::localeLanguage(quellar::i18n::processEnvironment));
    if (!language.error.isEmpty()) {
        printError(language.error);
        return false;
    }
    quellar::window::shell::installLanguage(language.language);
    return true;
}

// The help or the version, in the chosen language, without the window system: the application
// object of the core needs no display.
int answerWithText(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    quellar::window::shell::IniSettingsStore settings(nameApplication());
    if (!installChosenLanguage(settings)) {
        return kUsageError;
    }
    quellar::program::CommandLine commandLine;
    // Prints the help or the version and ends the process.
    commandLine.parser.process(application);
    return EXIT_SUCCESS;
}

int run(int argc, char* argv[]) {
    qInstallMessageHandler(printQtMessage);
    QApplication application(argc, argv);
    const QString appName = nameApplication();
    quellar::window::shell::IniSettingsStore settings(appName);
    if (!installChosenLanguage(settings)) {
        return kUsageError;
    }

    quellar::program::CommandLine commandLine;
    QCommandLineParser& parser = commandLine.parser;
    const QCommandLineOption& portOption = commandLine.port;
    const QCommandLineOption& vcdOption = commandLine.vcd;
    parser.process(application);
    const QStringList setupFiles = parser.positionalArguments();
    if (setupFiles.size() > 1) {
        printError(Texts::tr("Egyszerre csak egy setup fájl nyitható meg."));
        return kUsageError;
    }

    std::optional<QString> portChoice;
    if (parser.isSet(portOption)) {
        portChoice = parser.value(portOption);
        if (!quellar::port_survey::parsePortChoice(portChoice->toStdString())) {
            printError(QString::fromStdString(
                quellar::port_survey::invalidPortChoiceMessage(portChoice->toStdString())));
            return kUsageError;
        }
    }
    // Opened now, so that a path that cannot be written is told before the run, not after it;
    // emptied only once it is known to be no file of the port's.
    quellar::program::VcdFile vcdFile(parser.isSet(vcdOption) ? parser.value(vcdOption)
                                                              : QString());
    if (vcdFile.unwritable()) {
        printError(Texts::tr("A VCD fájl nem írható: ") + parser.value(vcdOption));
        return kUsageError;
    }

    // From here on Ctrl-C, kill and a closed terminal end the program the orderly way.
    const quellar::window::shell::SignalNotifier signalNotifier;

    quellar::window::form::installFormFonts();

    quellar::window::shell::DesktopDialogs dialogs;
    // Real-time priority for the timing threads alone; the window thread stays at normal.
    quellar::window::shell::RealtimeKit realtimeKit;
    quellar::timing::SystemClock clock;
    quellar::window::port_tools::StartupPort startup = quellar::window::port_tools::openStartupPort(
        quellar::port::systemCalls(), settings, portChoice);
    startup.notices += settings.notices();
    if (!vcdFile.takeFor(startup.backEnd)) {
        printError(vcdFile.refusal());
        return kUsageError;
    }
    // The whole port stack, owned once: the back-end and its lock, the watch on a ppdev port's
    // writes, the recorder every write passes (it records only while the port monitor is open,
    // or for --vcd), the watchdog, and the session that carries out every access on a worker.
    // The watchdog is the program's own executable in its watchdog mode, holding the port's lock
    // with the window; one that dies is told and replaced.
    const std::unique_ptr<quellar::session::OpenedSession> board =
        quellar::session::openSession({.backEnd = std::move(startup.port),
                                       .opened = startup.backEnd,
                                       .base = startup.lptBase,
                                       .lock = std::move(startup.lock)},
                                      {.clock = clock, .realtime = &realtimeKit});
    quellar::trace::RecordingPort& recorder = board->recorder();

    quellar::window::form::Environment environment{
        .dialogs = dialogs,
        .settings = settings,
        .clock = clock,
        .port = recorder,
        .systemCalls = quellar::port::systemCalls(),
        .portName = startup.name,
        .portIsSimulated = startup.simulated,
        .executableFolder = QApplication::applicationDirPath(),
        .extraLptItems = startup.extraLptItems,
        .recorder = &recorder,
        .recoveryFile = quellar::window::shell::defaultRecoveryFile(settings.fileName(), appName),
        .recoveryFallbacks = quellar::window::shell::defaultRecoveryFallbacks(appName),
        .printError = printError,
        .realtime = &realtimeKit,
        .session = &board->session(),
    };

    quellar::window::shell::Lap lap(environment);
    dialogs.setParentWindow(&lap);
    std::optional<quellar::window::board_link::VcdRecording> vcd;
    if (vcdFile.isOpen()) {
        vcd.emplace(recorder, board->session(), vcdFile.descriptor(), [&] {
            return quellar::trace::VcdLayout{startup.lptBase, startup.lptBase + 2,
                                             lap.boardLink().revision()};
        });
    }
    // Every way out ends here, once shutdown has switched the board off and stored the choices:
    // the recording is written and the process ends before any other handler can run.
    environment.endProcess = [&] {
        bool recorded = true;
        if (vcd) {
            recorded = vcd->finish() && vcdFile.close();
            if (!recorded) {
                printError(Texts::tr("A VCD fájl írása nem sikerült: ") + parser.value(vcdOption));
            }
        }
        // What the error output has not taken yet gets its bounded chance, the board already off.
        errorOutput().finish(quellar::files::ErrorWriter::kFinishPatience);
        std::fflush(nullptr);
        // A write that never returned leaves the off to the watchdog, after the process.
        if (!lap.lifecycle().offLeftToWatchdog()) {
            board->session().releaseWatchdog();
        }
        std::_Exit(recorded && !lap.lifecycle().offRefused() && !lap.lifecycle().endsInFailure() &&
                           !quellar::window::shell::ExitGuard::endingThroughExit()
                       ? EXIT_SUCCESS
                       : EXIT_FAILURE);
    };
    QObject::connect(&signalNotifier, &quellar::window::shell::SignalNotifier::received,
                     &lap.lifecycle(), &quellar::window::shell::Lifecycle::endUnattended);
    const quellar::window::shell::WatchdogNotice watchdogNotice(
        lap.boardLink(), environment, [&lap] { return lap.lifecycle().running(); });
    lap.load();
    const quellar::window::shell::ExitGuard exitGuard(lap.lifecycle());
    lap.show();
    if (!startup.notices.isEmpty()) {
        const QString notice = startup.notices.join(QStringLiteral("\r\n"));
        printError(notice);
        dialogs.message({.icon = quellar::window::form::MessageIcon::Exclamation,
                         .buttons = quellar::window::form::MessageButtons::Ok,
                         .title = quellar::window::form::kApplicationTitle,
                         .text = notice});
    }
    quellar::window::shell::openAtStart(
        lap, setupFiles.isEmpty() ? std::nullopt : std::optional(setupFiles.front()));
    // Does not return: every end of the event loop runs the shutdown, which ends the process.
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before anything is opened: the port's device, its record or lock must not take the number
    // of a standard descriptor the caller closed, where an error line would be written onto it.
    // What the window writes there is for a log only, so it may go to /dev/null.
    quellar::files::openClosedStandardDescriptors();
    quellar::watchdog::resetChildSignal();
    // The window starts its watchdog as this executable with a hidden argument.
    if (const std::optional<int> status = quellar::watchdog::runIfWatchdog(argc, argv)) {
        return *status;
    }
    try {
        // No window, no port: nothing for the watchdog to guard.
        if (quellar::program::asksOnlyForText(argumentsOf(argc, argv))) {
            return answerWithText(argc, argv);
        }
        return run(argc, argv);
    } catch (const std::exception& failure) {
        // Only the system refusing a resource (a timer, a file descriptor) ends up here.
        std::fprintf(stderr, "%s%s\n",
                     quellar::i18n::translate("Quellar", "A program nem indítható: ").c_str(),
                     failure.what());
        return EXIT_FAILURE;
    }
}
