#include "board_transfer.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "link/pclink.h"
#include "link/recording_port.h"
#include "link/system_calls.h"
#include "link/system_clock.h"
#include "link/timing_thread.h"
#include "link/vcd.h"

namespace quellar::cli {

namespace {

bool openTrace(const std::string& path, std::ofstream& trace, Console& console) {
    trace.open(path, std::ios::binary | std::ios::trunc);
    if (!trace) {
        tellError(console, "A VCD fájl nem írható: " + path + " (" + std::strerror(errno) + ").");
        return false;
    }
    return true;
}

bool writeTrace(std::ofstream& trace, const std::string& path, const link::RecordingPort& port,
                const LinkTarget& target, Console& console) {
    link::writeVcd(trace, port.trace(), {target.base, target.control, target.revision});
    trace.close();
    if (trace.fail()) {
        tellError(console, "A VCD fájl írása nem sikerült: " + path + ".");
        return false;
    }
    return true;
}

}  // namespace

TransferReport sendToBoard(const LinkOptions& options, const StoredChoices& stored,
                           std::span<const std::uint8_t> bytes, Console& console,
                           const std::function<void(std::size_t)>& progress) {
    link::RealSystemCalls calls(options.root);
    const ResolvedTarget resolved = resolveTarget(options, stored, calls, console);
    if (!resolved.target) {
        return {resolved.failureCode, {}, false, false};
    }
    const LinkTarget& target = *resolved.target;

    link::PortSelection selection = link::selectPort(calls, target.choice, target.base);
    if (!selection.port) {
        tellError(console, selection.failure);
        return {ExitCode::Port, selection.displayName, false, false};
    }
    if (!selection.failure.empty()) {
        tellWarning(console, selection.failure);
    }
    TransferReport report{ExitCode::Ok, selection.displayName, selection.simulated, false};

    std::ofstream trace;
    if (!options.vcd.empty() && !openTrace(options.vcd, trace, console)) {
        report.code = ExitCode::File;
        return report;
    }

    link::SystemClock clock;
    // A one-shot tool with no window: its own thread does the timing.
    link::prepareTimingThread();
    link::RecordingPort port(std::move(selection.port), clock);
    port.setRecording(trace.is_open());
    link::PcLink pcLink(port, clock, link::pinMap(target.revision),
                        [base = target.base]() -> std::optional<std::uint32_t> { return base; });

    // The address is always there, so neither can be refused.
    (void)pcLink.idle();
    if (progress) {
        progress(0);
    }
    (void)pcLink.send(bytes, [&progress](std::size_t index) {
        if (progress) {
            progress(index + 1);
        }
    });

    while (const auto failure = port.takeFailure()) {
        tellError(console, *failure);
        report.code = ExitCode::Port;
    }
    report.sent = report.code == ExitCode::Ok;
    if (trace.is_open() && !writeTrace(trace, options.vcd, port, target, console) &&
        report.code == ExitCode::Ok) {
        report.code = ExitCode::File;
    }
    return report;
}

}  // namespace quellar::cli
