/*
 * Turns the window's wishes into requests to a BoardSession and brings the session's events back
 * to the window thread. post() files the callbacks of a request under its id; received() and
 * finished() later look them up, run them and emit the transfer signals. Failures gather in one
 * list and are shown together, never over another open modal box. The address comes from the port
 * list at the time of each call, and the watchdog is told again whenever the target or the set of
 * written addresses changes.
 */
#include "window/board_link/board_link.h"

#include <QApplication>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "core/board/messages.h"
#include "core/pclink/cut_warning.h"
#include "core/port/lpt_address.h"
#include "core/port/port.h"
#include "core/port/port_waiters.h"
#include "window/form/environment.h"
#include "window/form/texts.h"

namespace quellar::window::board_link {

namespace {

// Only marked for translation here; Texts::tr looks it up when it is shown, by which time the
// language has been chosen.
const char* const kNoAddressText =
    QT_TRANSLATE_NOOP("Quellar",
                      "Nincs kiválasztott LPT port cím, ezért a program nem ír a portra.\r\n"
                      "Válasszon egy címet a Teszt lapon az „LPT port:” listából!");

// How soon a failure waiting for an open box to be answered looks again.
constexpr int kBoxOpenRetryMs = 50;

// Returns null when the environment brings a session: the link then borrows that one and does not
// own it. Otherwise the link owns the new session, built from the environment's port and clock.
std::unique_ptr<session::BoardSession> ownSessionIfNone(form::Environment& environment) {
    if (environment.session != nullptr) {
        return nullptr;
    }
    return std::make_unique<session::BoardSession>(session::SessionSetup{
        .port = environment.port,
        .clock = environment.clock,
        .recorder = environment.recorder,
        .realtime = environment.realtime,
        .stallWatch = environment.portWatch,
        .waiters = environment.portWaiters,
    });
}

}  // namespace

BoardLink::BoardLink(form::Environment& environment, QWidget* window)
    : QObject(window),
      m_environment(environment),
      m_ownSession(ownSessionIfNone(environment)),
      m_session(m_ownSession ? m_ownSession.get() : environment.session),
      m_pins(board::pinMap(m_revision)),
      m_tickPins(m_pins) {
    // Items that hold no readable address are skipped. The bases found here are what
    // controlAddress passes to lptControl.
    for (const QString& item : m_environment.extraLptItems) {
        if (const auto base = port::lptBase(item.toStdString())) {
            m_kernelBases.push_back(*base);
        }
    }
    // The session tells on its own threads; everything it tells is taken in on this one, from
    // the event loop.
    m_session->setEvents([this](const session::Event& event) {
        // The event is copied into the queued call, because the session's own may be gone when it
        // runs. Qt drops the call if this object is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, event] { received(event); }, Qt::QueuedConnection);
    });
    connect(this, &BoardLink::targetChanged, this, &BoardLink::tellWatchdogTarget);
    connect(this, &BoardLink::addressesWritten, this, &BoardLink::tellWatchdogTarget);
}

BoardLink::~BoardLink() {
    // From here on the session tells nobody; one of its own carries out what is queued first.
    m_session->setEvents({});
}

void BoardLink::setLptSource(std::function<std::optional<QString>()> selectedItemText) {
    m_lptSource = std::move(selectedItemText);
}

// The pin map is kept twice: m_pins for the window thread's requests, and m_tickPins, guarded by
// the lock, for tickAccess. Both must change together, and targetChanged passes the new revision
// on to the watchdog.
void BoardLink::setRevision(board::BoardRevision revision) {
    m_revision = revision;
    m_pins = board::pinMap(revision);
    {
        const std::lock_guard held(m_pinsLock);
        m_tickPins = m_pins;
    }
    emit targetChanged();
}

timing::Clock& BoardLink::clock() const {
    return m_environment.clock;
}

// The override wins over the list, which lets lptSelectionChanged aim at the board being left.
// Empty when there is no list source, no selected item or no address in its text; unlike
// dataAddress, it tells the operator nothing.
std::optional<std::uint32_t> BoardLink::selectedAddress() const {
    if (m_addressOverride) {
        return m_addressOverride;
    }
    const std::optional<QString> item = m_lptSource ? m_lptSource() : std::nullopt;
    if (!item) {
        return std::nullopt;
    }
    return port::lptBase(item->toStdString());
}

std::optional<std::uint32_t> BoardLink::dataAddress() {
    const auto address = selectedAddress();
    if (!address) {
        refuseWithoutAddress();
    }
    return address;
}

std::optional<std::uint32_t> BoardLink::controlAddress(std::uint32_t base) const {
    return port::lptControl(base, m_kernelBases);
}

void BoardLink::post(session::Request request, Finished finished, AfterByte afterByte) {
    const bool transfer = session::isTransfer(request);
    const session::RequestId id = m_session->post(std::move(request));
    // Filing the callbacks after the session has the request is early enough: its events are
    // queued to this thread and cannot be handled before control returns to the event loop.
    m_pending.emplace(id, Pending{std::move(afterByte), std::move(finished), transfer});
    // Counts transfers under way, so overlapping ones look like one to the listeners. Two posted
    // in a row take the count from 0 to 1 to 2 and emit transferStarted once; transferFinished
    // comes when it is back at 0.
    if (transfer && m_transfers++ == 0) {
        emit transferStarted();
    }
}

BoardLink::Finished BoardLink::tellingSuccess(Done done) {
    if (!done) {
        return {};
    }
    return [done = std::move(done)](const session::Outcome& outcome) { done(outcome.succeeded()); };
}

// True means that the message was queued, not that it was sent; how it went reaches `done` later.
// When no address is selected, the result is false and `done` is never called.
bool BoardLink::send(std::span<const std::uint8_t> bytes,
                     const std::function<void(std::size_t)>& afterByte, pclink::MessageKind kind,
                     Done done) {
    const std::optional<std::uint32_t> address = selectedAddress();
    if (!address) {
        refuseWithoutAddress();
        return false;
    }
    post(session::SendMessage{.bytes = {bytes.begin(), bytes.end()},
                              .address = *address,
                              .pins = m_pins,
                              .kind = kind},
         tellingSuccess(std::move(done)), afterByte);
    return true;
}

bool BoardLink::sendCoil(board::Axis axis, board::Coil coil) {
    return send(board::coilCommand(axis, coil));
}

bool BoardLink::sendAllOff() {
    return send(board::shutdownCommands());
}

bool BoardLink::idleLines() {
    const std::optional<std::uint32_t> address = selectedAddress();
    if (!address) {
        refuseWithoutAddress();
        return false;
    }
    post(session::IdleLines{.address = *address, .pins = m_pins});
    return true;
}

std::set<std::uint32_t> BoardLink::writtenAddresses() const {
    std::set<std::uint32_t> data;
    for (const std::uint32_t address : m_session->writtenAddresses()) {
        // A control register is written with its data register; the board is named by the latter.
        if (controlAddress(address)) {
            data.insert(address);
        }
    }
    return data;
}

// The boards an off command should reach, without duplicates. With 0x378 selected and reachable,
// and 0x278 and 0x378 written, the result is 0x378, 0x278. If 0x378 cannot be reached and only
// 0x278 was written, it is 0x278 alone. If nothing was written, all_of holds for the empty set and
// the selected address is returned.
std::vector<std::uint32_t> BoardLink::offTargets() const {
    std::vector<std::uint32_t> targets;
    const std::optional<std::uint32_t> selected = selectedAddress();
    const std::set<std::uint32_t> written = writtenAddresses();
    // The selected address first, where a write can reach a register there; where none can, it
    // is still tried when no other address was written, so that the failure is told.
    if (selected && (reaches(*selected) || std::ranges::all_of(written, [&](std::uint32_t address) {
                         return address == *selected;
                     }))) {
        targets.push_back(*selected);
    }
    for (const std::uint32_t address : written) {
        if (address != selected) {
            targets.push_back(address);
        }
    }
    return targets;
}

bool BoardLink::sendAllOffEverywhere(Done done) {
    std::vector<std::uint32_t> targets = offTargets();
    if (targets.empty()) {
        refuseWithoutAddress();
        return false;
    }
    post(session::SwitchOff{.addresses = std::move(targets), .pins = m_pins},
         tellingSuccess(std::move(done)));
    return true;
}

// Waits for the off commands on this thread instead of queueing them, so it does not depend on the
// event loop to learn the result. It calls tell directly, so a refusal already shown in this turn
// does not silence it.
bool BoardLink::sendAllOffEverywhereNow() {
    std::vector<std::uint32_t> targets = offTargets();
    if (targets.empty()) {
        tell(form::Texts::tr(kNoAddressText));
        return false;
    }
    const session::Outcome outcome =
        m_session->carryOut(session::SwitchOff{.addresses = std::move(targets), .pins = m_pins});
    takeFailures(outcome);
    reportFailures();
    return outcome.succeeded();
}

// Called when the list already shows the new item, so the address being left is known only from
// m_lastSelected. Nothing is sent to that board unless it was written to.
void BoardLink::lptSelectionChanged() {
    const std::optional<std::uint32_t> selected = selectedAddress();
    if (m_lastSelected && selected != m_lastSelected && m_leavingStops &&
        writtenAddresses().contains(*m_lastSelected)) {
        // The stops go to the board that was driven, and so does the off after them.
        m_addressOverride = m_lastSelected;
        // The off follows only when the callback returns true. Messages it sends through this link
        // find the old address by way of the override.
        if (m_leavingStops()) {
            post(session::SwitchOff{.addresses = {*m_lastSelected}, .pins = m_pins});
        }
        // Has to be cleared before targetChanged is emitted, because tellWatchdogTarget asks
        // selectedAddress for the new target.
        m_addressOverride.reset();
    }
    m_lastSelected = selected;
    emit targetChanged();
}

// Silently dropped while the link is busy. read() refuses in the same case, but says so by
// returning false, and its callback is then not called.
void BoardLink::write(std::uint32_t address, std::uint8_t value) {
    if (busy()) {
        return;
    }
    post(session::WriteRegisters{.writes = {{address, value}}});
}

bool BoardLink::read(std::uint32_t address, std::function<void(std::uint8_t)> value) {
    if (busy()) {
        return false;
    }
    post(session::ReadRegister{.address = address},
         [value = std::move(value)](const session::Outcome& outcome) {
             if (value) {
                 value(outcome.value);
             }
         });
    return true;
}

void BoardLink::mark(trace::TraceMark::Kind kind) {
    post(session::MarkTrace{.kind = kind});
}

std::optional<std::chrono::nanoseconds> BoardLink::writeOutstanding() const {
    return m_session->writeOutstanding();
}

void BoardLink::tickAccess(std::size_t writes,
                           const std::function<void(port::Port&, const board::PinMap&)>& access) {
    board::PinMap pins;
    {
        // The map is copied so that the lock is released before the port is touched; a slow port
        // access then cannot hold up setRevision.
        const std::lock_guard held(m_pinsLock);
        pins = m_tickPins;
    }
    m_session->tickAccess(writes, [&](port::Port& port) { access(port, pins); });
}

std::unique_lock<std::mutex> BoardLink::holdPort() {
    return m_session->tryHoldPort();
}

void BoardLink::received(const session::Event& event) {
    if (const auto* byte = std::get_if<session::ByteSent>(&event)) {
        // The entry stays filed until the request is done, so it serves every byte of the message;
        // a byte whose request is no longer filed is ignored.
        if (const auto pending = m_pending.find(byte->id);
            pending != m_pending.end() && pending->second.afterByte) {
            pending->second.afterByte(byte->index);
        }
    } else if (const auto* heldUp = std::get_if<session::TransferHeldUp>(&event)) {
        emit transferStalled(QString::fromStdString(port::stallStatus(heldUp->waiters)));
    } else if (const auto* done = std::get_if<session::RequestDone>(&event)) {
        finished(done->outcome);
    } else if (const auto* failed = std::get_if<session::PortFailed>(&event)) {
        m_failures << QString::fromStdString(failed->failure.message);
        reportFailuresLater();
    } else if (std::holds_alternative<session::AddressWritten>(event)) {
        emit addressesWritten();
    } else if (const auto* died = std::get_if<session::WatchdogDied>(&event)) {
        emit watchdogDied(QString::fromStdString(died->how), died->deaths, died->replaced);
    } else if (std::holds_alternative<session::WatchdogUnstartable>(event)) {
        emit watchdogUnstartable();
    }
}

void BoardLink::finished(const session::Outcome& outcome) {
    const auto found = m_pending.find(outcome.id);
    if (found == m_pending.end()) {
        // Carried out and waited for on this thread already (sendAllOffEverywhereNow).
        return;
    }
    // Taken out of the map before any callback or signal runs, since those may post new requests
    // or open a box whose event loop delivers further events.
    Pending pending = std::move(found->second);
    m_pending.erase(found);
    const bool failed = takeFailures(outcome);
    // The count falls only for transfers, thanks to the short circuit; other requests leave it
    // alone.
    const bool last = pending.transfer && --m_transfers == 0;
    if (last) {
        emit transferFinished();
    }
    if (pending.finished) {
        pending.finished(outcome);
    }
    if (pending.transfer) {
        reportFailures();
        // Checked again because the callback, or the loop of a failure box, may have started
        // another transfer. transferTold therefore means that nothing is under way and the
        // failures have been handed on for telling.
        if (last && m_transfers == 0) {
            emit transferTold();
        }
    } else if (failed) {
        // A direct write's failure, shown once the action that made it has returned.
        reportFailuresLater();
    }
}

// Only gathers the texts; showing them is left to the caller. The result says whether this outcome
// added any, whatever was in the list before.
bool BoardLink::takeFailures(const session::Outcome& outcome) {
    for (const port::PortFailure& failure : outcome.failures) {
        m_failures << QString::fromStdString(failure.message);
    }
    if (outcome.heldUp) {
        m_failures << QString::fromStdString(port::stallNotice(*outcome.heldUp));
    }
    for (const session::CutMessage& cut : outcome.cuts) {
        m_failures << QString::fromStdString(pclink::cutWarning(cut.kind, cut.cut, cut.offAgain));
    }
    return !outcome.failures.empty() || outcome.heldUp || !outcome.cuts.empty();
}

// Names the selected address even if it has not been written to yet, together with those already
// written, so a change of selection does not drop a board that was driven.
void BoardLink::tellWatchdogTarget() {
    std::set<std::uint32_t> named = writtenAddresses();
    if (const auto selected = selectedAddress()) {
        named.insert(*selected);
    }
    m_session->watchTarget(named, m_revision);
}

void BoardLink::tell(const QString& text) {
    // An unattended run has nobody to answer a modal box, which would block it, so the text is
    // printed, or dropped when there is no printer.
    if (m_unattended) {
        if (m_environment.printError) {
            m_environment.printError(text);
        }
        return;
    }
    m_environment.dialogs.message({.icon = form::MessageIcon::Exclamation,
                                   .buttons = form::MessageButtons::Ok,
                                   .title = form::kApplicationTitle,
                                   .text = text});
}

void BoardLink::refuseWithoutAddress() {
    if (m_refusalShown) {
        return;
    }
    // Set before tell, whose modal box runs an event loop in which a further refusal can arrive.
    // An action that tries several sends thus shows one box.
    m_refusalShown = true;
    tell(form::Texts::tr(kNoAddressText));
    // The action that was refused ends when control is back in the event loop; a later action
    // is told again.
    QTimer::singleShot(0, this, [this] { m_refusalShown = false; });
}

// Joins all gathered failures into one box. While another modal box is open it tries again every
// 50 ms and leaves the list as it is, so failures that arrive meanwhile join the same text.
void BoardLink::reportFailures() {
    if (m_failures.isEmpty()) {
        return;
    }
    if (!m_unattended && QApplication::activeModalWidget() != nullptr) {
        // Another box is open and its loop runs, not the window's own: the failure is told
        // once that box has been answered.
        QTimer::singleShot(kBoxOpenRetryMs, this, &BoardLink::reportFailures);
        return;
    }
    const QString text = m_failures.join(QStringLiteral("\r\n"));
    // Emptied before the box opens: failures that come in while it is shown start a new list, and
    // are neither lost nor told twice.
    m_failures.clear();
    tell(text);
}

void BoardLink::reportFailuresLater() {
    // A generator tick must not open a modal box in the middle of its own run.
    if (m_failureReportQueued) {
        return;
    }
    m_failureReportQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Lowered first, so that a failure arriving while the box is open can queue its own
        // report.
        m_failureReportQueued = false;
        reportFailures();
    });
}

}  // namespace quellar::window::board_link
