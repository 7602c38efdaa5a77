#pragma once

// One setup upload timed as the link's timing thread sends it, to a simulated port.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/board/messages.h"
#include "core/timing/clock.h"

namespace quellar::timing_check {

// One phase of a bit: a write held until the next one.
struct Phase {
    std::chrono::nanoseconds end;  // the time the next write (or the upload) ended it
    std::chrono::nanoseconds length;
};

struct UploadTiming {
    std::chrono::nanoseconds total;  // from before the first write to the end of the last phase
    std::vector<Phase> phases;
};

// The 20 bytes the timing check and the upload benchmark send: a plain setup, as any other
// would take the same time.
std::array<std::uint8_t, board::kUploadLength> checkUploadStream();

// Sends `stream` over PC-Link on the calling thread, timed by `clock`, to a simulated port that
// records its writes, and times every phase from the record. The recording room is reserved and
// locked before the first write, so the timing costs no allocation. Nothing when `cancel` was set
// before a byte: the upload is left unfinished.
std::optional<UploadTiming> timeUpload(timing::Clock& clock, std::span<const std::uint8_t> stream,
                                       const std::atomic<bool>* cancel = nullptr);

}  // namespace quellar::timing_check
