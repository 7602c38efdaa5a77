#include "board_transfer.h"

#include "core/i18n/language.h"

#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <utility>

#include "core/board/messages.h"
#include "core/pclink/cut_warning.h"
#include "core/pclink/transfer.h"
#include "core/port/port_waiters.h"
#include "core/port/system_calls.h"
#include "core/session/open_session.h"
#include "core/timing/system_clock.h"
#include "core/trace/recording_port.h"
#include "core/trace/vcd.h"
#include "interrupt_guard.h"

namespace quellar::cli {

namespace {

// How long the transfer waits for its watchdog to have started up before the first bit.
constexpr std::chrono::milliseconds kWatchdogPatience{2000};

constexpr const char* kNoWatchdogText = QUELLAR_TRANSLATE_NOOP(
    "Quellar",
    "Az őrfolyamat nem indítható, ezért a program nem ír a portra: ha a program váratlanul "
    "leállna, a tekercsek bekapcsolva maradnának.");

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

// Which back-ends reach a board that a dead tool would leave energised.
bool drivesABoard(const port_survey::PortChoice& backEnd) {
    return backEnd.kind == port_survey::PortChoice::Kind::Ppdev ||
           backEnd.kind == port_survey::PortChoice::Kind::Direct;
}

// The session's events as the tool's one thread takes them, while it waits for its request.
class SessionEvents {
  public:
    explicit SessionEvents(session::BoardSession& session) : m_session(session) {
        m_session.setEvents([this](const session::Event& event) {
            {
                const std::lock_guard held(m_lock);
                m_events.push_back(event);
            }
            m_arrived.notify_all();
        });
    }
    ~SessionEvents() { m_session.setEvents({}); }
    SessionEvents(const SessionEvents&) = delete;
    SessionEvents& operator=(const SessionEvents&) = delete;

    // The next event, or none after `patience`.
    std::optional<session::Event> next(std::chrono::milliseconds patience) {
        std::unique_lock held(m_lock);
        if (!m_arrived.wait_for(held, patience, [this] { return !m_events.empty(); })) {
            return std::nullopt;
        }
        session::Event event = std::move(m_events.front());
        m_events.pop_front();
        return event;
    }

  private:
    session::BoardSession& m_session;
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::deque<session::Event> m_events;
};

// Waits for the request `id` on this thread, drawing the progress and telling a held-up write
// as it happens.
session::Outcome waitFor(session::RequestId id, SessionEvents& events, Console& console,
                         const std::function<void(std::size_t)>& progress) {
    for (;;) {
        const std::optional<session::Event> event = events.next(pclink::kProgressInterval);
        if (!event) {
            continue;
        }
        if (const auto* byte = std::get_if<session::ByteSent>(&*event)) {
            if (byte->id == id && progress) {
                progress(byte->index + 1);
            }
        } else if (const auto* heldUp = std::get_if<session::TransferHeldUp>(&*event)) {
            // Off the progress bar's line.
            if (console.errIsTerminal) {
                console.err << '\n';
            }
            tellError(console, port::stallNotice(heldUp->waiters));
            console.err.flush();
        } else if (const auto* died = std::get_if<session::WatchdogDied>(&*event)) {
            tellWarning(
                console,
                i18n::filledIn(i18n::translate("Quellar", "Az őrfolyamat váratlanul leállt (%1)."),
                               {died->how}));
        } else if (const auto* done = std::get_if<session::RequestDone>(&*event)) {
            if (done->outcome.id == id) {
                return done->outcome;
            }
        }
    }
}

// Tells what became of the message and gives its status; the watchdog is let go where nothing
// is left for it.
ExitCode tellOutcome(const session::Outcome& outcome, pclink::MessageKind kind,
                     session::BoardSession& session, Console& console) {
    ExitCode code = ExitCode::Ok;
    for (const port::PortFailure& failure : outcome.failures) {
        tellError(console, failure.message);
        code = exitCodeFor(failure.fault);
    }
    // Every byte went out in full, or the off after a cut did, and the lines are idle: nothing
    // is left for the watchdog. Otherwise its off follows once the tool is gone.
    const std::optional<session::CutMessage> cut =
        outcome.cuts.empty() ? std::nullopt : std::optional(outcome.cuts.front());
    if (cut ? cut->offAgain.reached && !cut->offAgain.cut : !outcome.heldUp) {
        session.releaseWatchdog();
    }
    if (cut) {
        tellWarning(console, pclink::cutWarning(kind, cut->cut, cut->offAgain, "\n"));
        if (code == ExitCode::Ok) {
            code = ExitCode::Cut;
        }
    } else if (outcome.heldUp) {
        // Held up before the message began: it went out whole after the wait, but whether the
        // board was still waiting for it is not known.
        tellError(console, i18n::translate("Quellar",
                                           "Az elakadt átvitel véget ért, de a vezérlő nem kapta "
                                           "meg egészben az üzenetet: ismételje meg az átvitelt."));
        code = code == ExitCode::Ok ? ExitCode::Port : code;
    }
    return code;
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
    // the off commands once the tool is gone. It holds the port's lock with the tool. The
    // session's threads never take the signals: they arrive on this thread.
    timing::SystemClock clock;
    const bool board = drivesABoard(selection.opened);
    const std::unique_ptr<session::OpenedSession> opened = session::openSession(
        {.backEnd = std::move(selection.port),
         .opened = selection.opened,
         .base = target.base,
         .lock = std::move(selection.lock)},
        {.clock = clock,
         .startThread = InterruptGuard::startUnreached,
         .watchdog = selection.opened.kind != port_survey::PortChoice::Kind::Simulated,
         .watchdogPatience = kWatchdogPatience,
         .revision = target.revision,
         .processRoot = options.root});
    session::BoardSession& session = opened->session();
    const session::WatchdogKeeper* watchdog = session.watchdog();
    if (board && (watchdog == nullptr || !watchdog->running())) {
        // Should the tool die in the middle of the message, nothing would switch the coils off.
        tellError(console, i18n::translate("Quellar", kNoWatchdogText));
        report.code = ExitCode::NoWatchdog;
        return report;
    }
    session.watchTarget({target.base}, target.revision);
    SessionEvents events(session);

    trace::RecordingPort& recorded = opened->recorder();
    recorded.setRecording(trace.is_open());

    // The bits go out on the session's timing thread; this one draws the progress bar, so that
    // no console output ever stretches a phase. The address is always there, so nothing can be
    // refused. What this process wrote is all that is known of the lines, so the first message
    // idles them.
    std::optional<int> interruption;
    session::Outcome outcome;
    {
        const InterruptGuard guard;
        if (progress) {
            progress(0);
        }
        const session::RequestId id = session.post(session::SendMessage{
            .bytes = {bytes.begin(), bytes.end()},
            .address = target.base,
            .pins = board::pinMap(target.revision),
            .kind = kind,
        });
        outcome = waitFor(id, events, console, progress);
        interruption = guard.received();
        if (interruption) {
            (void)session.carryOut(
                session::IdleLines{.address = target.base, .pins = board::pinMap(target.revision)});
        }
    }

    report.code = tellOutcome(outcome, kind, session, console);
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
