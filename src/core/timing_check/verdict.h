#pragma once

// The rules by which the timing check judges this PC: the upload against its floor, the step
// rates the generator holds, and whether the PC can drive the board.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/board/messages.h"
#include "core/board/protocol.h"
#include "core/pclink/pclink.h"
#include "core/timing/timing_priority.h"

namespace quellar::timing_check {

// The shortest an upload can take: every phase of its 480 writes held 1 ms.
inline constexpr std::chrono::nanoseconds kUploadFloor =
    board::kPhase * static_cast<std::int64_t>(board::kUploadLength * pclink::kWritesPerByte);
// An upload within this share over its floor keeps the board's pace.
inline constexpr double kUploadTolerance = 0.01;
// A generator interval is held when its steps come at least this share of the nominal rate...
inline constexpr double kMinRateRatio = 0.995;
// ...and no two steps come closer than half the interval, which a motor could not follow.
inline constexpr double kMinSpacingIntervals = 0.5;
// The generator's shortest interval, the one `Seb` sets for 1000 steps/s and more; the intervals
// are whole milliseconds.
inline constexpr std::chrono::milliseconds kShortestInterval{1};

// The expected upload total (the median of the uploads timed) and the longest phase of any.
struct UploadSummary {
    std::size_t uploads = 0;
    std::chrono::nanoseconds expectedTotal{};
    std::chrono::nanoseconds longestPhase{};
};
UploadSummary summariseUploads(std::span<const std::chrono::nanoseconds> totals,
                               std::span<const std::chrono::nanoseconds> phases);
bool uploadHeld(std::chrono::nanoseconds expectedTotal);

// How the steps of one generator run kept their interval.
struct StepFigures {
    std::size_t steps = 0;
    double rateRatio = 0;  // steps per second from the first step to the last ÷ nominal
    std::chrono::nanoseconds closest{};
    std::chrono::nanoseconds p99Deviation{};  // of the spacing from the interval
};
StepFigures stepFigures(std::span<const std::chrono::nanoseconds> steps,
                        std::chrono::milliseconds interval);
bool rateHeld(const StepFigures& figures, std::chrono::milliseconds interval);

struct IntervalResult {
    std::chrono::milliseconds interval;
    StepFigures figures;
    std::uint64_t missed = 0;
    bool held = false;
};

struct Verdict {
    UploadSummary upload;
    bool uploadHeld = false;
    std::vector<IntervalResult> intervals;  // from 1 ms up
    // The shortest interval held, whose rate (1000 / interval steps/s) is the highest one.
    std::optional<std::chrono::milliseconds> fastestHeld;
    timing::TimingPriority priority = timing::TimingPriority::Normal;
    // The upload keeps its floor and the generator holds 1 ms: the PC drives the board.
    bool fit = false;
};

Verdict judge(const UploadSummary& upload, std::vector<IntervalResult> intervals,
              timing::TimingPriority priority);

}  // namespace quellar::timing_check
