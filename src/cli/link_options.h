#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console.h"
#include "core/board/pin_map.h"
#include "core/port/kernel_ports.h"
#include "core/port/system_calls.h"
#include "core/port_survey/port_choice.h"
#include "exit_code.h"
#include "stored_choices.h"

namespace quellar::cli {

// The options that say which port and board a command drives. An empty text leaves the choice to
// the window's stored one.
struct LinkOptions {
    std::string lpt;       // --lpt
    std::string pcb;       // --pcb: "32" or "40"
    std::string port;      // --port
    std::string vcd;       // --vcd: the file for the trace of the run; empty for none
    std::string language;  // --lang: read before the parse, see app::languageArgument
    std::string root;      // --root: a folder that stands for / when looking at /proc and /dev
};

// --lpt names an item of the `LPT` list by its index, as the settings file does, or gives the
// address itself, written as the list writes it ("&H378") or in C notation ("0x378").
using PortOption = std::variant<std::size_t, std::uint32_t>;  // index or data-register address
std::optional<PortOption> parseLptOption(std::string_view text);

// Why parseLptOption refused the text, for the operator.
std::string invalidLptMessage(std::string_view text);

// The `LPT` list: the three standard addresses, then the ports the kernel knows elsewhere.
std::vector<std::string> lptItems(const std::vector<port::KernelPort>& kernelPorts);

// What a command is to drive.
struct LinkTarget {
    std::uint32_t base = 0;     // data register
    std::uint32_t control = 0;  // control register, for naming the trace's wires
    std::string lptItem;        // the address as the LPT list writes it
    board::BoardRevision revision = board::BoardRevision::V40;
    port_survey::PortChoice choice;
};

struct ResolvedTarget {
    std::optional<LinkTarget> target;
    ExitCode failureCode = ExitCode::Ok;  // why there is no target
};

// The options, else the stored choices, else "&H378", PCB V4.x and "auto". The stored LPT text
// selects an item as at the window's start-up (app::lptIndexFromStored): an index beyond the
// list selects its first item; -1 selects none, and the command has no port address
// (ExitCode::Port). A stored port choice that is no valid one is told and taken as
// "auto". Every failure and warning is told on the console.
ResolvedTarget resolveTarget(const LinkOptions& options, const StoredChoices& stored,
                             port::SystemCalls& calls, Console& console);

}  // namespace quellar::cli
