#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "core/board/messages.h"
#include "core/board/pin_map.h"
#include "core/pclink/cut_warning.h"
#include "core/pclink/line_history.h"
#include "core/pclink/pclink.h"
#include "core/port/written_addresses.h"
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

// The window's one way to the board: the port of the environment, the active board revision and
// the port address of the selected `LPT` item. Every handler that drives the port goes through
// it, so a PC-Link transfer, a generator tick and a direct output never interleave, and a port
// access without a selected address is refused with a message instead of landing on address 0.
// Whatever the port reports as failed is shown to the operator once. The window thread, the
// transfer's timing thread and the generator's hold one lock for every access of the port and
// its recorder; while a transfer runs the port is its thread's alone.
class BoardLink : public QObject {
    Q_OBJECT
  public:
    // `window` is the main window: it owns the link and has its input blocked during transfers.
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

    // PC-Link: bytes clocked out with the window's input blocked (it still repaints, so a
    // progress bar moves); `afterByte` gets each byte's index once it is out. False when
    // refused (no address, or a transfer already running) or when the port failed on the way,
    // so the caller does not report a transfer that never reached the board.
    // A message cut by a pause is followed by the off once more and told as cut, after the
    // transfer has returned, in the words for its kind.
    bool send(std::span<const std::uint8_t> bytes,
              const std::function<void(std::size_t)>& afterByte = {},
              pclink::MessageKind kind = pclink::MessageKind::Command);
    bool sendCoil(board::Axis axis, board::Coil coil);
    bool sendAllOff();  // the three off commands
    // The three off commands on the calling thread, after any transfer under way has ended,
    // without the event loop: for a process that is already ending (see app/exit_guard.h).
    // False when they did not all reach the port.
    bool sendAllOffNow();
    bool idleLines();

    // Every data-register address that received a write the port took this run.
    std::set<std::uint32_t> writtenAddresses() const;
    // The end of a run: the off commands to the selected address and to every address in
    // writtenAddresses(). False when any of them did not reach its register.
    bool sendAllOffEverywhere();
    // The same on the calling thread, without the event loop (see sendAllOffNow).
    bool sendAllOffEverywhereNow();

    // Called when the selected `LPT` item changes: before the new address takes effect,
    // `stops` runs at the old one if it was written to (the stops the operator would make; it
    // tells whether anything was on), and when something was, the off commands follow there.
    // The board that was energised is left switched off, whatever address comes next.
    void setLeavingStops(std::function<bool()> stops) { m_leavingStops = std::move(stops); }
    void lptSelectionChanged();

    // Whole-byte access for the generator and the direct output. A write while a transfer runs
    // is dropped: it would cut into the PC-Link bits.
    void write(std::uint32_t address, std::uint8_t value);
    std::uint8_t read(std::uint32_t address);
    // With nobody at the window (a signal, the end of the desktop session) a failure is written
    // to the error output instead of a message box, which would wait forever.
    void setUnattended(bool unattended) { m_unattended = unattended; }

    // A mark beside the recorded writes, when the port is recorded: the wiring walk tells its
    // start and end so; every message is marked by its sender (markMessagesOf).
    void mark(trace::TraceMark::Kind kind);

    // True while a transfer runs; a generator tick arriving then is skipped.
    bool busy() const { return m_busy; }

    // A generator tick's port access, from any thread: `access` gets the port and the pins
    // under the lock, unless a transfer runs or the recording has no room for `writes` more
    // (the tick is then skipped, like a tick during a transfer). Failures go to the window
    // thread, to be shown there.
    void tickAccess(std::size_t writes,
                    const std::function<void(port::Port&, const board::PinMap&)>& access);
    // The port and its recorder held for the window thread, no tick in between; not while a
    // transfer runs (its thread holds them).
    std::unique_lock<std::mutex> holdPort() { return std::unique_lock(m_portLock); }

  signals:
    void transferStarted();
    void transferFinished();
    // The revision or the selected `LPT` item changed.
    void targetChanged();
    // An address joined writtenAddresses(); queued, on the window thread.
    void addressesWritten();
    // A write of the transfer under way has not returned for longer than the board's message
    // gap; `status` says who holds it up, in a few words for a status line. On the window
    // thread, inside the transfer's wait: no modal box may open here. The whole notice follows
    // in the transfer's warning box, and the transfer counts as failed.
    void transferStalled(const QString& status);

  private:
    pclink::Sent sendOnTimingThread(std::span<const std::uint8_t> bytes, std::uint32_t address,
                                    const std::function<void(std::size_t)>& afterByte);
    void tell(const QString& text);
    void refuseWithoutAddress();
    // Moves the port's new failures into the list still to be shown; true if there were any.
    // With the port held.
    bool collectFailures();
    // The same from the generator's thread: handed to the window thread.
    void handOverFailures();
    // Room in the streamed recording for `writes` more, on the window thread with the port held.
    void makeRecordingRoom(std::size_t writes);
    // Has `link` mark its messages in the streamed recording, where there is one.
    void markMessagesOf(pclink::PcLink& link);
    void reportFailures();
    void reportFailuresLater();
    // The hook of a transfer whose write another program holds up in the kernel.
    void noticeStall();
    // Where the end of a run sends the off commands, the selected address first.
    std::vector<std::uint32_t> offTargets() const;
    // Whether a write to `address` reaches a register of the port.
    bool reaches(std::uint32_t address) const { return m_port.answersAt(address); }

    form::Environment& m_environment;
    // What was written when, below the rest: a message starts at once where its lines are idle
    // and quiet.
    pclink::LineHistory m_lines;
    // Every access of the board passes it: it keeps the addresses written.
    port::WrittenAddresses m_port;
    // While set, the address every access goes to instead of the selected item's.
    std::optional<std::uint32_t> m_addressOverride;
    std::optional<std::uint32_t> m_lastSelected;
    std::function<bool()> m_leavingStops;
    std::function<std::optional<QString>()> m_lptSource;
    std::vector<std::uint32_t> m_kernelBases;
    board::BoardRevision m_revision = board::BoardRevision::V40;
    board::PinMap m_pins;
    std::unique_ptr<pclink::PcLink> m_pcLink;
    std::mutex m_portLock;
    std::atomic<bool> m_busy = false;
    // True while the timing thread sends; it clears it itself when the last bit is out.
    std::atomic<bool> m_timingThreadSending = false;
    bool m_unattended = false;
    // The refusal is shown once per action: repeats are held back until the event loop has run.
    bool m_refusalShown = false;
    QStringList m_failures;
    bool m_failureReportQueued = false;
    // The transfer under way was held up (noticeStall).
    bool m_stalled = false;
};

}  // namespace quellar::window::board_link
