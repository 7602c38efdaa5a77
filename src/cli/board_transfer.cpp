#include "board_transfer.h"

#include "core/i18n/language.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <utility>

#include "core/board/messages.h"
#include "core/pclink/cut_warning.h"
#include "core/pclink/line_history.h"
#include "core/pclink/pclink.h"
#include "core/pclink/transfer.h"
#include "core/port/system_calls.h"
#include "core/timing/system_clock.h"
#include "core/trace/recording_port.h"
#include "core/trace/vcd.h"
#include "core/watchdog/watchdog.h"
#include "core/watchdog/watchdog_process.h"
#include "interrupt_guard.h"
#include "stall_report.h"

namespace quellar::cli {

namespace {

// How long the transfer waits for its watchdog to have started up before the first bit.
constexpr std::chrono::milliseconds kWatchdogPatience{2000};

constexpr const char* kNoWatchdog = QUELLAR_TRANSLATE_NOOP(
    "Quellar",
    "Az őrfolyamat nem indítható, ezért a program nem ír a portra: ha a program váratlanul "
    "leállna, a tekercsek bekapcsolva maradnának.");

// Whether the back-end as opened drives the lines of a port that a board may hang on; "auto"
// has been resolved to one of the others by then.
bool reachesABoard(port_survey::PortChoice::Kind kind) {
    switch (kind) {
        case port_survey::PortChoice::Kind::Simulated:
        case port_survey::PortChoice::Kind::Record:
            return false;
        case port_survey::PortChoice::Kind::Auto:
        case port_survey::PortChoice::Kind::Ppdev:
        case port_survey::PortChoice::Kind::Direct:
            break;
    }
    return true;
}

bool openTrace(const std::string& path, std::ofstream& trace, Console& console) {
    trace.open(path, std::ios::binary | std::ios::trunc);
    if (!trace) {
        tellError(console, i18n::translate("Quellar", "A VCD fájl nem írható: ") + path + " (" +
                               std::strerror(errno) + ").");
        return false;
    }
    return true;
}

bool writeTrace(std::ofstream& trace, const std::string& path, const trace::RecordingPort& port,
                const LinkTarget& target, Console& console) {
    trace::writeVcd(trace, port.trace(), {target.base, target.control, target.revision});
    trace.close();
    if (trace.fail()) {
        tellError(console,
                  i18n::translate("Quellar", "A VCD fájl írása nem sikerült: ") + path + ".");
        return false;
    }
    return true;
}

}  // namespace

TransferReport sendToBoard(const LinkOptions& options, const StoredChoices& stored,
                           std::span<const std::uint8_t> bytes, pclink::MessageKind kind,
                           Console& console, const std::function<void(std::size_t)>& progress) {
    port::RealSystemCalls calls(options.root);
    const ResolvedTarget resolved = resolveTarget(options, stored, calls, console);
    if (!resolved.target) {
        return {resolved.failureCode, {}, false, false};
    }
    const LinkTarget& target = *resolved.target;

    port_survey::PortSelection selection =
        port_survey::selectPort(calls, target.choice, target.base);
    if (!selection.port) {
        tellError(console, selection.failure->message);
        return {exitCodeFor(selection.failure->fault), selection.displayName, false, false};
    }
    if (selection.failure) {
        tellWarning(console, selection.failure->message);
    }
    TransferReport report{ExitCode::Ok, selection.displayName, selection.simulated, false};

    std::ofstream trace;
    if (!options.vcd.empty() && !openTrace(options.vcd, trace, console)) {
        report.code = ExitCode::File;
        return report;
    }

    // As in the window: should the tool be killed while it holds the port, its watchdog sends
    // the off commands once the tool is gone. It holds the port's lock with the tool.
    const watchdog::WatchdogProcess watchdog =
        selection.opened.kind == port_survey::PortChoice::Kind::Simulated
            ? watchdog::WatchdogProcess{}
            : watchdog::startWatchdog(selection.lock ? selection.lock->descriptor() : -1,
                                      "/proc/self/exe", kWatchdogPatience);
    // A board whose coils the tool energised would stay so after a kill: on a real port the
    // tool sends nothing unguarded, and releases the port as its opening left it.
    if (!watchdog.started() && reachesABoard(selection.opened.kind)) {
        tellError(console, i18n::translate("Quellar", kNoWatchdog));
        report.code = ExitCode::NoWatchdog;
        return report;
    }
    if (watchdog.started()) {
        const std::string told =
            watchdog::watchdogLanguageMessage(i18n::currentLanguage()) +
            watchdog::watchdogMessage(
                {selection.opened, target.base, {target.base}, target.revision});
        [[maybe_unused]] const ssize_t written =
            ::write(watchdog.writeEnd, told.data(), told.size());
    }

    timing::SystemClock clock;
    // A write held up in the kernel by another program's claim is told as it happens.
    StallReport stall(console, selection.opened, clock, options.root);
    trace::RecordingPort recorded(stall.watched(std::move(selection.port)), clock);
    recorded.setRecording(trace.is_open());
    // The message and, after a cut, the off once more.
    trace::prepareRecording(recorded, pclink::transferWrites(bytes.size()) +
                                          pclink::transferWrites(board::shutdownCommands().size()));
    // What this process wrote, so a message starts at once where the lines are idle and quiet;
    // nothing is known of the lines before the first write, so the first message idles them.
    pclink::LineHistory port(recorded, clock);
    pclink::PcLink pcLink(
        port, clock, board::pinMap(target.revision),
        [base = target.base]() -> std::optional<std::uint32_t> { return base; }, &port);
    // The signals arrive on this thread, not the timing one.
    const pclink::TransferPlan plan{.startThread = InterruptGuard::startUnreached};

    // The bits go out on a timing thread; this one draws the progress bar, so that no console
    // output ever stretches a phase. The address is always there, so nothing can be refused.
    std::optional<int> interruption;
    pclink::Sent sent;
    std::optional<pclink::OffAgain> offAgain;
    {
        const InterruptGuard guard;
        if (progress) {
            progress(0);
        }
        const auto send = [&](std::span<const std::uint8_t> message,
                              const std::function<void(std::size_t)>& afterByte) {
            const pclink::SendStatus status = pclink::sendOnTimingThread(
                pcLink, message, plan,
                {.afterByte = afterByte, .watch = stall.watch(), .stalled = stall.hook()});
            return pclink::Sent{status, pcLink.cut()};
        };
        sent = send(bytes, [&progress](std::size_t index) {
            if (progress) {
                progress(index + 1);
            }
        });
        offAgain = pclink::offAfterCut(
            sent, [&send](std::span<const std::uint8_t> off) { return send(off, {}); });
        interruption = guard.received();
        if (interruption) {
            (void)pcLink.idle();
        }
    }

    while (const auto failure = port.takeFailure()) {
        tellError(console, failure->message);
        report.code = exitCodeFor(failure->fault);
    }
    // Every byte went out in full, or the off after a cut did, and the lines are idle: nothing
    // is left for the watchdog. Otherwise its off follows once the tool is gone.
    if (offAgain ? offAgain->reached && !offAgain->cut : !stall.stalled()) {
        watchdog::tellWatchdogDone(watchdog);
    }
    if (watchdog.started()) {
        ::close(watchdog.writeEnd);
    }
    if (sent.cut) {
        tellWarning(console, pclink::cutWarning(kind, *sent.cut, *offAgain, "\n"));
        if (report.code == ExitCode::Ok) {
            report.code = ExitCode::Cut;
        }
    } else if (stall.stalled()) {
        // Held up before the message began: it went out whole after the wait, but whether the
        // board was still waiting for it is not known.
        stall.tellEnd();
        report.code = report.code == ExitCode::Ok ? ExitCode::Port : report.code;
    }
    report.sent = report.code == ExitCode::Ok;
    if (interruption) {
        tellWarning(console,
                    i18n::filledIn(i18n::translate("Quellar",
                                                   "A(z) %1 jel megszakította a programot: a "
                                                   "megkezdett átvitel végigment, a vonalak "
                                                   "alapállásban vannak."),
                                   {sigabbrev_np(*interruption)}));
        if (report.code == ExitCode::Ok) {
            report.code = interruptedBy(*interruption);
        }
    }
    if (trace.is_open() && !writeTrace(trace, options.vcd, recorded, target, console) &&
        report.code == ExitCode::Ok) {
        report.code = ExitCode::File;
    }
    return report;
}

}  // namespace quellar::cli
