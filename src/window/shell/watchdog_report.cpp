/*
 * Keeps a helper process fed over a pipe and replaces it when it ends. Board signals lead to
 * tellWatchdog(), which builds the full state and leaves it in m_unsent for send(); a full pipe
 * arms m_room, which calls send() again later. The end of the process leads to watchdogEnded(),
 * which collects it, releases its descriptors and goes through startWatching() again. m_addresses
 * outlives a restart, while m_told and m_unsent begin empty for each new process.
 */
#include "window/shell/watchdog_report.h"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <string>

#include "core/i18n/language.h"
#include "window/board_link/board_link.h"
#include "window/form/texts.h"

namespace quellar::window::shell {

namespace {

// Only marked for translation here; the lookup happens when the message is shown, and %1 takes the
// text that says how the process ended.
const char* const kRestarted = QT_TRANSLATE_NOOP(
    "Quellar",
    "A Quellar őrfolyamata váratlanul leállt (%1); a program újat indított, amely a program "
    "halála esetén kikapcsolja a tekercseket.");
const char* const kNotRestarted = QT_TRANSLATE_NOOP(
    "Quellar",
    "A Quellar őrfolyamata váratlanul leállt (%1), és újat nem sikerült indítani: ha a program "
    "most leállna, a tekercsek bekapcsolva maradhatnak.");
const char* const kExitStatus = QT_TRANSLATE_NOOP("Quellar", "kilépési kód: %1");
const char* const kUnknownEnd = QT_TRANSLATE_NOOP("Quellar", "ismeretlen módon");

// Where the kernel gives no process descriptor (before Linux 5.3), the watchdog is looked at
// this often instead.
constexpr int kEndPollMs = 100;

// Gives -1 both where the build knows no such system call and where the running kernel refuses it,
// so the caller needs one test to fall back to polling.
int processDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// Expects a status filled in by waitpid(). A process killed by SIGKILL gives "KILL" from
// sigabbrev_np() and so "SIGKILL"; a signal without a known name gives "SIG?"; an exit with code 3
// gives "kilépési kód: 3".
QString endOf(int status) {
    if (WIFSIGNALED(status)) {
        const char* name = sigabbrev_np(WTERMSIG(status));
        return QStringLiteral("SIG") + QString::fromLatin1(name != nullptr ? name : "?");
    }
    return form::Texts::tr(kExitStatus).arg(WEXITSTATUS(status));
}

}  // namespace

WatchdogReport::WatchdogReport(board_link::BoardLink& board, port_survey::PortChoice backEnd,
                               std::uint32_t openBase, Start start,
                               std::function<void(const QString&)> tell)
    : m_board(board),
      m_backEnd(std::move(backEnd)),
      m_openBase(openBase),
      m_start(std::move(start)),
      m_tell(std::move(tell)) {
    connect(&m_board, &board_link::BoardLink::targetChanged, this, &WatchdogReport::tellWatchdog);
    connect(&m_board, &board_link::BoardLink::addressesWritten, this,
            &WatchdogReport::tellWatchdog);
    startWatching();
}

WatchdogReport::~WatchdogReport() {
    m_ended.reset();
    if (m_processDescriptor >= 0) {
        ::close(m_processDescriptor);
    }
    if (m_process.writeEnd >= 0) {
        ::close(m_process.writeEnd);
    }
}

// Used for the first start and for each restart. If the start fails, no notifier or timer is set
// up, so nothing calls watchdogEnded() again and no further attempt follows.
void WatchdogReport::startWatching() {
    m_process = m_start();
    m_told.reset();
    m_unsent.clear();
    if (!m_process.started()) {
        return;
    }
    m_processDescriptor = processDescriptor(m_process.pid);
    if (m_processDescriptor >= 0) {
        // A process descriptor becomes readable when its process ends, so a read notifier reports
        // the end without polling.
        m_ended = std::make_unique<QSocketNotifier>(m_processDescriptor, QSocketNotifier::Read);
        connect(m_ended.get(), &QSocketNotifier::activated, this, &WatchdogReport::watchdogEnded);
    } else {
        m_endPoll = std::make_unique<QTimer>();
        connect(m_endPoll.get(), &QTimer::timeout, this, &WatchdogReport::watchdogEnded);
        m_endPoll->start(kEndPollMs);
    }
    m_room = std::make_unique<QSocketNotifier>(m_process.writeEnd, QSocketNotifier::Write);
    // A pipe with room counts as writable all the time, so the notifier stays off unless a message
    // is waiting; left on, it would keep waking the event loop.
    m_room->setEnabled(false);
    connect(m_room.get(), &QSocketNotifier::activated, this, &WatchdogReport::send);
    tellWatchdog();
}

void WatchdogReport::watchdogEnded() {
    if (m_done) {
        return;
    }
    int status = 0;
    // WNOHANG keeps the window from blocking: the result is 0 while the process still runs, as on
    // most polls, and the watching then simply goes on.
    const pid_t ended = ::waitpid(m_process.pid, &status, WNOHANG);
    // None to collect: the kernel reaped it, as it does where SIGCHLD is ignored; it has ended
    // all the same, only how is not known.
    const bool reapedByKernel = ended < 0 && errno == ECHILD;
    if (ended != m_process.pid && !reapedByKernel) {
        return;
    }
    // The notifiers go before the descriptors are closed, so that the event loop never watches a
    // closed number or one already reused for something else.
    m_ended.reset();
    m_endPoll.reset();
    m_room.reset();
    if (m_processDescriptor >= 0) {
        ::close(m_processDescriptor);
        m_processDescriptor = -1;
    }
    ::close(m_process.writeEnd);
    const QString how = reapedByKernel ? form::Texts::tr(kUnknownEnd) : endOf(status);
    // Restarted before the operator is told, because the choice of message depends on whether the
    // new process started. The old write end must be closed by now, as m_process is overwritten.
    startWatching();
    if (m_tell) {
        m_tell(form::Texts::tr(m_process.started() ? kRestarted : kNotRestarted).arg(how));
    }
}

void WatchdogReport::tellWatchdog() {
    if (!m_process.started() || m_done) {
        return;
    }
    // Addresses are only ever added. The set drops duplicates and keeps them sorted, so choosing
    // 0x378, then 0x278, then 0x378 again gives the same list as after the second choice, and
    // nothing new is sent.
    for (const std::uint32_t address : m_board.writtenAddresses()) {
        m_addresses.insert(address);
    }
    if (const auto selected = m_board.selectedAddress()) {
        m_addresses.insert(*selected);
    }
    const watchdog::WatchedPort port{
        m_backEnd, m_openBase, std::vector<std::uint32_t>(m_addresses.begin(), m_addresses.end()),
        m_board.revision()};
    // An empty m_told equals no port, so the first state after a start is always passed on.
    if (port == m_told) {
        return;
    }
    m_told = port;
    // The whole state in one message, far below the pipe's atomic size: it goes in whole or
    // not at all, and the one still waiting is replaced.
    m_unsent = watchdog::watchdogLanguageMessage(i18n::currentLanguage()) +
               watchdog::watchdogMessage(port);
    send();
}

void WatchdogReport::send() {
    if (m_unsent.empty()) {
        m_room->setEnabled(false);
        return;
    }
    const ssize_t written = ::write(m_process.writeEnd, m_unsent.data(), m_unsent.size());
    if (written == static_cast<ssize_t>(m_unsent.size())) {
        m_unsent.clear();
        m_room->setEnabled(false);
    } else {
        // Full (a watchdog that does not read): tried again once it has room. Gone: the process
        // descriptor tells, and a new watchdog is told everything.
        m_room->setEnabled(written < 0 && errno == EAGAIN);
    }
}

// The flag is set first, so that the end which follows is not taken for a failure and answered
// with a new process.
void WatchdogReport::done() {
    m_done = true;
    watchdog::tellWatchdogDone(m_process);
}

}  // namespace quellar::window::shell
