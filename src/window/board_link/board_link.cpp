#include "window/board_link/board_link.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <array>
#include <chrono>
#include <thread>
#include <utility>

#include "core/board/messages.h"
#include "core/pclink/cut_warning.h"
#include "core/pclink/pclink.h"
#include "core/pclink/transfer.h"
#include "core/port/lpt_address.h"
#include "core/port/port.h"
#include "core/timing/system_clock.h"
#include "core/trace/message_marks.h"
#include "core/trace/recording_port.h"
#include "window/board_link/input_blocker.h"
#include "window/form/environment.h"
#include "window/form/texts.h"

namespace quellar::window::board_link {

namespace {

const char* const kNoAddressText =
    QT_TRANSLATE_NOOP("Quellar",
                      "Nincs kiválasztott LPT port cím, ezért a program nem ír a portra.\r\n"
                      "Válasszon egy címet a Teszt lapon az „LPT port:” listából!");

}  // namespace

BoardLink::BoardLink(form::Environment& environment, QWidget* window)
    : QObject(window),
      m_environment(environment),
      m_lines(environment.port, environment.clock),
      m_port(m_lines,
             [this] {
                 QMetaObject::invokeMethod(this, &BoardLink::addressesWritten,
                                           Qt::QueuedConnection);
             }),
      m_pins(board::pinMap(m_revision)) {
    for (const QString& item : m_environment.extraLptItems) {
        if (const auto base = port::lptBase(item.toStdString())) {
            m_kernelBases.push_back(*base);
        }
    }
    m_pcLink = std::make_unique<pclink::PcLink>(
        m_port, m_environment.clock, m_pins, [this] { return selectedAddress(); }, &m_lines);
    markMessagesOf(*m_pcLink);
}

BoardLink::~BoardLink() = default;

void BoardLink::setLptSource(std::function<std::optional<QString>()> selectedItemText) {
    m_lptSource = std::move(selectedItemText);
}

void BoardLink::setRevision(board::BoardRevision revision) {
    {
        const std::lock_guard held(m_portLock);
        m_revision = revision;
        m_pins = board::pinMap(revision);
        m_pcLink->setPinMap(m_pins);
    }
    emit targetChanged();
}

timing::Clock& BoardLink::clock() const {
    return m_environment.clock;
}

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

bool BoardLink::send(std::span<const std::uint8_t> bytes,
                     const std::function<void(std::size_t)>& afterByte, pclink::MessageKind kind) {
    if (m_busy) {
        return false;
    }
    if (!selectedAddress()) {
        refuseWithoutAddress();
        return false;
    }
    {
        const std::lock_guard held(m_portLock);
        // Failures from before belong to earlier actions; only new ones spoil this transfer.
        collectFailures();
        // No tick runs now, and none writes until the transfer has ended.
        m_busy = true;
        // The message and, should it be cut, the off after it.
        const std::size_t writes = pclink::transferWrites(bytes.size()) +
                                   pclink::transferWrites(board::shutdownCommands().size());
        if (m_environment.recorder != nullptr) {
            trace::prepareRecording(*m_environment.recorder, writes);
        }
        makeRecordingRoom(writes + 2 * trace::kMarksPerMessage);
    }
    emit transferStarted();
    pclink::Sent sent;
    std::optional<pclink::OffAgain> offAgain;
    {
        const InputBlocker blocker;
        const std::uint32_t address = *selectedAddress();
        sent = sendOnTimingThread(bytes, address, afterByte);
        offAgain = pclink::offAfterCut(sent, [&](std::span<const std::uint8_t> off) {
            return sendOnTimingThread(off, address, {});
        });
    }
    bool failed = false;
    {
        const std::lock_guard held(m_portLock);
        m_busy = false;
        failed = collectFailures();
    }
    failed = std::exchange(m_stalled, false) || failed;
    emit transferFinished();
    // The selection cannot change while input is blocked; a source that loses it mid-way still
    // gets the refusal rather than a report of success.
    if (sent.status == pclink::SendStatus::NoPortAddress) {
        refuseWithoutAddress();
        return false;
    }
    if (sent.cut) {
        // Told only now that the transfer has returned, in one box with what held it up: a box
        // inside its wait would hold it.
        m_failures << QString::fromStdString(pclink::cutWarning(kind, *sent.cut, *offAgain));
    }
    reportFailures();
    return !failed && !sent.cut;
}

pclink::Sent BoardLink::sendOnTimingThread(std::span<const std::uint8_t> bytes,
                                           std::uint32_t address,
                                           const std::function<void(std::size_t)>& afterByte) {
    // Input is blocked meanwhile, so the selected address cannot change under the transfer.
    pclink::PcLink sender(
        m_port, m_environment.clock, m_pins,
        [address] { return std::optional<std::uint32_t>(address); }, &m_lines);
    markMessagesOf(sender);
    // The window waits in its event loop, repainting, and moves its progress bar with the bytes
    // sent; the operator's input stays blocked.
    const auto runEventLoop = [](std::chrono::milliseconds interval) {
        QEventLoop loop;
        QTimer::singleShot(interval, &loop, &QEventLoop::quit);
        if (loop.exec(QEventLoop::ExcludeUserInputEvents) == -1) {
            // The application is ending and runs no event loop any more.
            std::this_thread::sleep_for(interval);
        }
    };
    const pclink::TransferWaiting waiting{
        .afterByte = afterByte,
        .wait = runEventLoop,
        .watch = m_environment.portWatch,
        .stalled = [this](std::chrono::nanoseconds) { noticeStall(); }};
    const pclink::SendStatus status =
        pclink::sendOnTimingThread(sender, bytes,
                                   {.realtime = m_environment.realtime,
                                    .portLock = &m_portLock,
                                    .writing = &m_timingThreadSending},
                                   waiting);
    return {status, sender.cut()};
}

bool BoardLink::sendCoil(board::Axis axis, board::Coil coil) {
    return send(board::coilCommand(axis, coil));
}

bool BoardLink::sendAllOff() {
    return send(board::shutdownCommands());
}

bool BoardLink::sendAllOffNow() {
    while (m_timingThreadSending) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    pclink::Sent sent;
    std::optional<pclink::OffAgain> offAgain;
    bool failed = false;
    {
        const std::lock_guard held(m_portLock);
        m_busy = true;
        makeRecordingRoom(2 * (pclink::transferWrites(board::shutdownCommands().size()) +
                               trace::kMarksPerMessage));
        const auto sendNow = [this](std::span<const std::uint8_t> bytes) {
            const pclink::SendStatus status = m_pcLink->send(bytes);
            return pclink::Sent{status, m_pcLink->cut()};
        };
        sent = sendNow(board::shutdownCommands());
        offAgain = pclink::offAfterCut(sent, sendNow);
        failed = collectFailures();
    }
    if (sent.status == pclink::SendStatus::NoPortAddress) {
        tell(form::Texts::tr(kNoAddressText));
    }
    if (sent.cut) {
        m_failures << QString::fromStdString(
            pclink::cutWarning(pclink::MessageKind::Command, *sent.cut, *offAgain));
    }
    reportFailures();
    return sent.status == pclink::SendStatus::Sent && !failed;
}

std::set<std::uint32_t> BoardLink::writtenAddresses() const {
    std::set<std::uint32_t> data;
    for (const std::uint32_t address : m_port.addresses()) {
        // A control register is written with its data register; the board is named by the latter.
        if (controlAddress(address)) {
            data.insert(address);
        }
    }
    return data;
}

std::vector<std::uint32_t> BoardLink::offTargets() const {
    std::vector<std::uint32_t> targets;
    const std::optional<std::uint32_t> selected = selectedAddress();
    const std::set<std::uint32_t> written = writtenAddresses();
    // The selected address first, where a write can reach a register there; where none can, it
    // is still tried when nothing else was written, so that the refusal is told.
    if (selected && (reaches(*selected) || written.empty())) {
        targets.push_back(*selected);
    }
    for (const std::uint32_t address : written) {
        if (address != selected) {
            targets.push_back(address);
        }
    }
    return targets;
}

bool BoardLink::sendAllOffEverywhere() {
    const std::vector<std::uint32_t> targets = offTargets();
    if (targets.empty()) {
        return sendAllOff();
    }
    bool reached = true;
    for (const std::uint32_t address : targets) {
        m_addressOverride = address;
        reached = sendAllOff() && reaches(address) && reached;
    }
    m_addressOverride.reset();
    return reached;
}

bool BoardLink::sendAllOffEverywhereNow() {
    const std::vector<std::uint32_t> targets = offTargets();
    if (targets.empty()) {
        return sendAllOffNow();
    }
    bool reached = true;
    for (const std::uint32_t address : targets) {
        m_addressOverride = address;
        reached = sendAllOffNow() && reaches(address) && reached;
    }
    m_addressOverride.reset();
    return reached;
}

void BoardLink::lptSelectionChanged() {
    const std::optional<std::uint32_t> selected = selectedAddress();
    if (m_lastSelected && selected != m_lastSelected && m_leavingStops &&
        writtenAddresses().contains(*m_lastSelected)) {
        m_addressOverride = m_lastSelected;
        if (m_leavingStops()) {
            sendAllOff();
        }
        m_addressOverride.reset();
    }
    m_lastSelected = selected;
    emit targetChanged();
}

bool BoardLink::idleLines() {
    if (m_busy) {
        return false;
    }
    pclink::SendStatus status = pclink::SendStatus::Sent;
    bool failed = false;
    {
        const std::lock_guard held(m_portLock);
        makeRecordingRoom(pclink::kWritesPerByte);
        status = m_pcLink->idle();
        failed = collectFailures();
    }
    if (status == pclink::SendStatus::NoPortAddress) {
        refuseWithoutAddress();
        return false;
    }
    reportFailures();
    return !failed;
}

void BoardLink::write(std::uint32_t address, std::uint8_t value) {
    if (m_busy) {
        return;
    }
    bool failed = false;
    {
        const std::lock_guard held(m_portLock);
        makeRecordingRoom(1);
        m_port.write(address, value);
        failed = collectFailures();
    }
    if (failed) {
        reportFailuresLater();
    }
}

std::uint8_t BoardLink::read(std::uint32_t address) {
    if (m_busy) {
        // The timing thread owns the port until the transfer ends.
        return 0;
    }
    std::uint8_t value = 0;
    bool failed = false;
    {
        const std::lock_guard held(m_portLock);
        value = m_port.read(address);
        failed = collectFailures();
    }
    if (failed) {
        reportFailuresLater();
    }
    return value;
}

void BoardLink::tickAccess(std::size_t writes,
                           const std::function<void(port::Port&, const board::PinMap&)>& access) {
    // Looked at before the lock as well, so that a tick does not wait for a transfer's end.
    if (m_busy) {
        return;
    }
    const std::lock_guard held(m_portLock);
    if (m_busy ||
        (m_environment.recorder != nullptr && m_environment.recorder->sinkRoom() < writes)) {
        return;
    }
    access(m_port, m_pins);
    handOverFailures();
}

void BoardLink::handOverFailures() {
    while (std::optional<port::PortFailure> failure = m_port.takeFailure()) {
        QMetaObject::invokeMethod(
            this,
            [this, text = QString::fromStdString(failure->message)] {
                m_failures << text;
                reportFailuresLater();
            },
            Qt::QueuedConnection);
    }
}

void BoardLink::mark(trace::TraceMark::Kind kind) {
    const std::lock_guard held(m_portLock);
    if (m_environment.recorder != nullptr) {
        m_environment.recorder->mark(kind);
    }
}

void BoardLink::makeRecordingRoom(std::size_t writes) {
    if (m_environment.recorder != nullptr) {
        m_environment.recorder->reserveSink(writes);
    }
}

void BoardLink::markMessagesOf(pclink::PcLink& link) {
    if (trace::RecordingPort* recorder = m_environment.recorder) {
        link.setMessageMark([recorder](bool sending) { recorder->markMessage(sending); });
    }
}

void BoardLink::tell(const QString& text) {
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
    m_refusalShown = true;
    tell(form::Texts::tr(kNoAddressText));
    // The action that was refused ends when control is back in the event loop; a later action
    // is told again.
    QTimer::singleShot(0, this, [this] { m_refusalShown = false; });
}

bool BoardLink::collectFailures() {
    bool any = false;
    while (std::optional<port::PortFailure> failure = m_port.takeFailure()) {
        m_failures << QString::fromStdString(failure->message);
        any = true;
    }
    return any;
}

void BoardLink::reportFailures() {
    if (m_failures.isEmpty()) {
        return;
    }
    const QString text = m_failures.join(QStringLiteral("\r\n"));
    m_failures.clear();
    tell(text);
}

void BoardLink::noticeStall() {
    const port::PortWaiters waiters =
        m_environment.portWaiters ? m_environment.portWaiters() : port::PortWaiters{};
    m_stalled = true;
    m_failures << QString::fromStdString(port::stallNotice(waiters));
    emit transferStalled(QString::fromStdString(port::stallStatus(waiters)));
}

void BoardLink::reportFailuresLater() {
    // A generator tick must not open a modal box in the middle of its own run.
    if (m_failureReportQueued) {
        return;
    }
    m_failureReportQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_failureReportQueued = false;
        reportFailures();
    });
}

}  // namespace quellar::window::board_link
