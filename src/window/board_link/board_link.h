#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "core/board/messages.h"
#include "core/board/pin_map.h"
#include "core/pclink/cut_warning.h"
#include "core/pclink/pclink.h"
#include "core/session/board_session.h"
#include "core/session/requests.h"
#include "core/trace/trace_mark.h"

class QWidget;

namespace quellar::port {
class Port;
}  // namespace quellar::port

namespace quellar::timing {
class Clock;
}  // namespace quellar::timing

namespace quellar::window::form {
struct Environment;
}  // namespace quellar::window::form

namespace quellar::window::board_link {

// The window's one way to the board: the board session (core/session) that carries out every
// access of the port on a worker, the active board revision and the port address of the selected
// `LPT` item. The window thread only asks and is told: it never waits for the port, so it
// repaints, follows signals and the watchdog, and the operator's other input is disabled for the
// length of a transfer by whoever shows the controls (transferStarted/transferFinished). A
// port access without a selected address is refused with a message instead of landing on
// address 0. Whatever the port reports as failed is shown to the operator once, from the
// window's own event loop, after the transfer it spoiled has ended.
class BoardLink : public QObject {
    Q_OBJECT
  public:
    // Drives `environment.session`, or, where the environment brings none (tests), a session of
    // its own on `environment.port`. `window` is the main window, which owns the link.
    BoardLink(form::Environment& environment, QWidget* window);
    ~BoardLink() override;

    // Where the selected `LPT` item text comes from (the list lives on the page "Teszt"); an
    // empty optional means no item is selected.
    void setLptSource(std::function<std::optional<QString>()> selectedItemText);

    // Takes effect from the next bit or byte on; nothing is sent.
    void setRevision(board::BoardRevision revision);
    board::BoardRevision revision() const { return m_revision; }
    const board::PinMap& pins() const { return m_pins; }
    // The clock the port accesses are timed on.
    timing::Clock& clock() const;

    // The data-register address of the selected item, read anew; none (and the operator told
    // once per action) when no item is selected.
    std::optional<std::uint32_t> dataAddress();
    // The same without telling anybody.
    std::optional<std::uint32_t> selectedAddress() const;
    // base + 2 for the standard bases and the kernel's further ports, or none.
    std::optional<std::uint32_t> controlAddress(std::uint32_t base) const;

    // Called on the window thread once a request has been carried out: true when every write
    // reached the port and nothing cut or held up the message.
    using Done = std::function<void(bool succeeded)>;

    // PC-Link: the bytes clocked out on the session's worker as one message; `afterByte` gets
    // each byte's index once it is out. Returns at once, the message queued after whatever was
    // asked before: false when refused (no address), and `done` is then not called. A message cut
    // by a pause is followed by the off once more and told as cut, in the words for its kind.
    bool send(std::span<const std::uint8_t> bytes,
              const std::function<void(std::size_t)>& afterByte = {},
              pclink::MessageKind kind = pclink::MessageKind::Command, Done done = {});
    bool sendCoil(board::Axis axis, board::Coil coil);
    bool sendAllOff();  // the three off commands
    bool idleLines();

    // Every data-register address that received a write the port took this run.
    std::set<std::uint32_t> writtenAddresses() const;
    // The end of a run: the off commands to the selected address and to every address in
    // writtenAddresses(), after whatever was asked before; `done` is told whether each of them
    // reached its register. False when refused (no address at all), `done` then not called.
    bool sendAllOffEverywhere(Done done);
    // The same waited for on the calling thread, for a process that is already ending and runs
    // no event loop any more (see shell/exit_guard.h). False when any did not reach the port.
    bool sendAllOffEverywhereNow();

    // Called when the selected `LPT` item changes: before the new address takes effect,
    // `stops` runs at the old one if it was written to (the stops the operator would make; it
    // tells whether anything was on), and when something was, the off commands follow there.
    // The board that was energised is left switched off, whatever address comes next.
    void setLeavingStops(std::function<bool()> stops) { m_leavingStops = std::move(stops); }
    void lptSelectionChanged();

    // Whole-byte access for the generator and the direct output, in order with everything else.
    // A write while a transfer is under way is dropped: it would cut into the PC-Link bits.
    void write(std::uint32_t address, std::uint8_t value);
    // The register's value, handed to `value` on the window thread; nothing while a transfer
    // is under way (the port is the transfer's).
    bool read(std::uint32_t address, std::function<void(std::uint8_t)> value);
    // With nobody at the window (a signal, the end of the desktop session) a failure is written
    // to the error output instead of a message box, which would wait forever.
    void setUnattended(bool unattended) { m_unattended = unattended; }

    // A mark beside the recorded writes, when the port is recorded: the wiring walk tells its
    // start and end so; every message is marked by the session.
    void mark(trace::TraceMark::Kind kind);

    // True while a transfer is under way; a generator tick arriving then is skipped.
    bool busy() const { return m_transfers > 0; }
    // Some request has not been carried out yet, or its end not taken in.
    bool requestsOut() const { return !m_pending.empty(); }
    // How long the port write under way has been out, where the port is watched for writes
    // another program holds up.
    std::optional<std::chrono::nanoseconds> writeOutstanding() const;

    // A generator tick's port access, from any thread: `access` gets the port and the pins,
    // unless a transfer is under way or the recording has no room for `writes` more (the tick
    // is then skipped, like a tick during a transfer). Failures reach the window thread, to be
    // shown there.
    void tickAccess(std::size_t writes,
                    const std::function<void(port::Port&, const board::PinMap&)>& access);
    // The port and its recorder held for a quick look by the window thread, if nobody holds
    // them now (owns_lock() tells): the window never waits for a transfer or a held-up write.
    std::unique_lock<std::mutex> holdPort();

    session::BoardSession& session() { return *m_session; }

  signals:
    void transferStarted();
    void transferFinished();
    // After transferFinished, once what the transfer's caller and its failures had to tell has
    // been told (the upload's closing box answered): what the operator does next comes now.
    void transferTold();
    // The revision or the selected `LPT` item changed.
    void targetChanged();
    // An address joined writtenAddresses().
    void addressesWritten();
    // A write of the transfer under way has not returned for longer than the board's message
    // gap; `status` says who holds it up, in a few words for a status line. The whole notice
    // follows in the transfer's warning box, and the transfer counts as failed.
    void transferStalled(const QString& status);
    // The watchdog ended unexpectedly (`how`: "SIGKILL", an exit status), for the `deaths`-th
    // time this run; `replaced`: a new one runs.
    void watchdogDied(const QString& how, unsigned deaths, bool replaced);
    // No watchdog could be started.
    void watchdogUnstartable();

  private:
    using AfterByte = std::function<void(std::size_t)>;
    // Told the outcome on the window thread, once the request's end has been taken in.
    using Finished = std::function<void(const session::Outcome&)>;
    struct Pending {
        AfterByte afterByte;
        Finished finished;
        bool transfer = false;
    };

    void post(session::Request request, Finished finished = {}, AfterByte afterByte = {});
    static Finished tellingSuccess(Done done);
    void received(const session::Event& event);
    void finished(const session::Outcome& outcome);
    // The outcome's failures, cuts and held-up writes into the list still to be shown; true
    // when there were any.
    bool takeFailures(const session::Outcome& outcome);
    void tell(const QString& text);
    void refuseWithoutAddress();
    void reportFailures();
    void reportFailuresLater();
    void tellWatchdogTarget();
    // Where the end of a run sends the off commands, the selected address first.
    std::vector<std::uint32_t> offTargets() const;
    // Whether a write to `address` reaches a register of the port.
    bool reaches(std::uint32_t address) const { return m_session->answersAt(address); }

    form::Environment& m_environment;
    std::unique_ptr<session::BoardSession> m_ownSession;
    session::BoardSession* m_session = nullptr;
    // While set, the address every access goes to instead of the selected item's.
    std::optional<std::uint32_t> m_addressOverride;
    std::optional<std::uint32_t> m_lastSelected;
    std::function<bool()> m_leavingStops;
    std::function<std::optional<QString>()> m_lptSource;
    std::vector<std::uint32_t> m_kernelBases;
    board::BoardRevision m_revision = board::BoardRevision::V40;
    board::PinMap m_pins;
    // The pins as the generator's thread reads them.
    mutable std::mutex m_pinsLock;
    board::PinMap m_tickPins;
    std::map<session::RequestId, Pending> m_pending;
    int m_transfers = 0;
    bool m_unattended = false;
    // The refusal is shown once per action: repeats are held back until the event loop has run.
    bool m_refusalShown = false;
    QStringList m_failures;
    bool m_failureReportQueued = false;
};

}  // namespace quellar::window::board_link
