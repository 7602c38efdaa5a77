/*
 * Sends one upload through PcLink to a recording port and works out the length of each phase from
 * the times of the recorded writes. Everything is set up before the clock is first read, and the
 * phases are computed after it is last read, so neither counts in the total.
 */
#include "core/timing_check/upload_timing.h"

#include <memory>

#include "core/board/pin_map.h"
#include "core/pclink/pclink.h"
#include "core/port/simulated_port.h"
#include "core/trace/recording_port.h"

namespace quellar::timing_check {

namespace {

// Any data-register address: the simulated port drives no pins.
constexpr std::uint32_t kData = 0x378;

}  // namespace

std::array<std::uint8_t, board::kUploadLength> checkUploadStream() {
    board::UploadValues values;
    values.axes.fill({24, 24, 24, 24});
    values.pathSteps = 1000;
    values.tolerance = 1;
    return board::uploadStream(values);
}

std::optional<UploadTiming> timeUpload(timing::Clock& clock, std::span<const std::uint8_t> stream,
                                       const std::atomic<bool>* cancel) {
    // Each upload gets a new port, so the trace holds the writes of this one alone.
    trace::RecordingPort port(std::make_unique<port::SimulatedPort>(), clock);
    trace::prepareRecording(port, stream.size() * pclink::kWritesPerByte);
    port.setRecording(true);
    pclink::PcLink sender(port, clock, board::pinMap(board::BoardRevision::V40),
                          [] { return kData; });
    const std::chrono::nanoseconds start = clock.now();
    for (const std::uint8_t byte : stream) {
        // Looked at before each byte, so a cancelled upload stops between bytes and returns no
        // partial timing.
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
            return std::nullopt;
        }
        // The address is always there, so no bit can be refused.
        (void)sender.sendByte(byte);
    }
    const std::chrono::nanoseconds end = clock.now();

    UploadTiming timing{end - start, {}};
    const std::vector<port::PortWrite>& writes = port.trace();
    timing.phases.reserve(writes.size());
    // A write ends the phase of the write before it: writes at 0, 1.0 and 2.1 ms give phases of
    // 1.0 and 1.1 ms.
    for (std::size_t k = 1; k < writes.size(); ++k) {
        timing.phases.push_back({writes[k].time, writes[k].time - writes[k - 1].time});
    }
    // No write follows the last one, so the end of the upload closes its phase, and there are as
    // many phases as writes. The check keeps back() off an empty trace.
    if (!writes.empty()) {
        timing.phases.push_back({end, end - writes.back().time});
    }
    return timing;
}

}  // namespace quellar::timing_check
