// What a board session is asked to do, and what it reports back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/board/pin_map.h"
#include "core/pclink/cut_warning.h"
#include "core/pclink/pclink.h"
#include "core/port/port.h"
#include "core/port/port_waiters.h"
#include "core/trace/trace_mark.h"

namespace quellar::session {

using RequestId = std::uint64_t;

// One whole-byte access of a register, in order with the rest.
struct RegisterWrite {
    std::uint32_t address = 0;
    std::uint8_t value = 0;
};

// A PC-Link message to the board at `address`, from idle lines; a message cut by a pause is
// followed by the off once more.
struct SendMessage {
    std::vector<std::uint8_t> bytes;
    std::uint32_t address = 0;
    board::PinMap pins;
    pclink::MessageKind kind = pclink::MessageKind::Command;
};

// The three off commands to each address in turn: the end of a run, a switch of the `LPT` item.
struct SwitchOff {
    std::vector<std::uint32_t> addresses;
    board::PinMap pins;
};

// The link lines dropped with a single write (a tab switch, the start of a page).
struct IdleLines {
    std::uint32_t address = 0;
    board::PinMap pins;
};

struct WriteRegisters {
    std::vector<RegisterWrite> writes;
};

struct ReadRegister {
    std::uint32_t address = 0;
};

// A mark beside the recorded writes, in order with them.
struct MarkTrace {
    trace::TraceMark::Kind kind = trace::TraceMark::Kind::WalkStart;
};

using Request =
    std::variant<SendMessage, SwitchOff, IdleLines, WriteRegisters, ReadRegister, MarkTrace>;

// Whether a request is a PC-Link transfer, which owns the port from its start to its end: the
// operator's other actions wait for it and the generator skips its ticks.
bool isTransfer(const Request& request);

// A message that a pause cut, with the off that followed it.
struct CutMessage {
    pclink::MessageKind kind = pclink::MessageKind::Command;
    pclink::MessageCut cut;
    pclink::OffAgain offAgain;
};

// How a request went. Every failure is its own kind: what the port refused, a message the
// board dropped, a write another program held up in the kernel.
struct Outcome {
    RequestId id = 0;
    // The port took every write of the request.
    std::vector<port::PortFailure> failures;
    std::vector<CutMessage> cuts;
    // A write of the request was held up for longer than the board's message gap, and who held
    // it up, as far as the system tells.
    std::optional<port::PortWaiters> heldUp;
    // The off: whether every address had a register the writes reached.
    bool reached = true;
    // A read's value.
    std::uint8_t value = 0;

    bool succeeded() const { return failures.empty() && cuts.empty() && !heldUp && reached; }
};

// Events, on the session's own threads, in order.
struct TransferStarted {
    RequestId id = 0;
};
struct ByteSent {
    RequestId id = 0;
    std::size_t index = 0;
};
// A write of the transfer under way has been out longer than the board's message gap.
struct TransferHeldUp {
    RequestId id = 0;
    port::PortWaiters waiters;
};
struct RequestDone {
    Outcome outcome;
};
// The port refused an access outside any request: a generator tick.
struct PortFailed {
    port::PortFailure failure;
};
// A data register received its first write this run.
struct AddressWritten {};
// The watchdog ended without being told to: `how` as "SIGKILL" or the exit status, `deaths`
// counted since the session began, and whether a new one runs in its place.
struct WatchdogDied {
    std::string how;
    unsigned deaths = 0;
    bool replaced = false;
};
// No watchdog could be started: should the program die now, nothing switches the board off.
struct WatchdogUnstartable {};

using Event = std::variant<TransferStarted, ByteSent, TransferHeldUp, RequestDone, PortFailed,
                           AddressWritten, WatchdogDied, WatchdogUnstartable>;

}  // namespace quellar::session
