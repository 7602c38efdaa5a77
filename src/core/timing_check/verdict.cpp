/*
 * Turns the raw times of uploads and steps into figures and judges them against the limits in the
 * header. summariseUploads and stepFigures do the measuring, uploadHeld and rateHeld compare one
 * figure set each with its limits, and judge combines them into the verdict. The functions share
 * no state, so a verdict depends only on what is passed in.
 */
#include "core/timing_check/verdict.h"

#include <algorithm>
#include <cmath>

namespace quellar::timing_check {

namespace {

using std::chrono::nanoseconds;

// Nearest rank.
nanoseconds percentile(std::vector<nanoseconds> values, double fraction) {
    // `values` is a copy because nth_element reorders it. Of 5 values the median has rank 3, index
    // 2; of 4 it has rank 2, the lower of the middle pair. An empty list gives zero.
    if (values.empty()) {
        return {};
    }
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    const std::size_t index = std::clamp<std::size_t>(rank, 1, values.size()) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

}  // namespace

UploadSummary summariseUploads(std::span<const nanoseconds> totals,
                               std::span<const nanoseconds> phases) {
    UploadSummary summary;
    summary.uploads = totals.size();
    summary.expectedTotal = percentile({totals.begin(), totals.end()}, 0.5);
    if (!phases.empty()) {
        summary.longestPhase = *std::max_element(phases.begin(), phases.end());
    }
    return summary;
}

bool uploadHeld(nanoseconds expectedTotal) {
    // No phase is ever shorter than 1 ms, so only the excess counts; no upload at all holds none.
    const double ratio = std::chrono::duration<double>(expectedTotal).count() /
                         std::chrono::duration<double>(kUploadFloor).count();
    // With the floor at 480 ms this accepts 475.2 to 484.8 ms.
    return ratio >= 1.0 - kUploadTolerance && ratio <= 1.0 + kUploadTolerance;
}

StepFigures stepFigures(std::span<const nanoseconds> steps, std::chrono::milliseconds interval) {
    StepFigures figures;
    figures.steps = steps.size();
    // One step has no spacing. The figures stay zero, and rateHeld() turns them down by their step
    // count.
    if (steps.size() < 2) {
        return figures;
    }
    std::vector<nanoseconds> deviations;
    deviations.reserve(steps.size() - 1);
    // Starts from a real spacing, as the default zero would win every comparison below.
    figures.closest = steps[1] - steps[0];
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const nanoseconds spacing = steps[i] - steps[i - 1];
        // Early and late count alike: at 1 ms, spacings of 0.9 and 1.1 ms both deviate by 0.1 ms.
        deviations.push_back(spacing > interval ? spacing - interval : interval - spacing);
        figures.closest = std::min(figures.closest, spacing);
    }
    const double span = std::chrono::duration<double>(steps.back() - steps.front()).count();
    const double nominal = 1.0 / std::chrono::duration<double>(interval).count();
    // n steps enclose n - 1 spacings: 1001 steps over 1 s at 1 ms give exactly 1, and over 1.01 s
    // about 0.990, which is below kMinRateRatio.
    figures.rateRatio = static_cast<double>(steps.size() - 1) / span / nominal;
    figures.p99Deviation = percentile(std::move(deviations), 0.99);
    return figures;
}

// Both limits are needed: a good average can hide two steps that came too close together. At 1 ms
// a closest spacing of 0.6 ms passes and 0.4 ms fails.
bool rateHeld(const StepFigures& figures, std::chrono::milliseconds interval) {
    const auto halfInterval = std::chrono::duration<double>(interval) * kMinSpacingIntervals;
    return figures.steps >= 2 && figures.rateRatio >= kMinRateRatio &&
           std::chrono::duration<double>(figures.closest) >= halfInterval;
}

Verdict judge(const UploadSummary& upload, std::vector<IntervalResult> intervals,
              timing::TimingPriority priority) {
    Verdict verdict;
    verdict.upload = upload;
    // Without an upload the expected total is only a default, so nothing is held.
    verdict.uploadHeld = upload.uploads > 0 && uploadHeld(upload.expectedTotal);
    verdict.priority = priority;
    bool oneMillisecondHeld = false;
    for (IntervalResult& result : intervals) {
        result.held = rateHeld(result.figures, result.interval);
        // The shortest interval wins whatever the order of the list. If 2 and 3 ms are held but 1
        // ms is not, fastestHeld is 2 ms and the PC is still not fit.
        if (result.held && (!verdict.fastestHeld || result.interval < *verdict.fastestHeld)) {
            verdict.fastestHeld = result.interval;
        }
        oneMillisecondHeld =
            oneMillisecondHeld || (result.held && result.interval == kShortestInterval);
    }
    verdict.intervals = std::move(intervals);
    verdict.fit = verdict.uploadHeld && oneMillisecondHeld;
    return verdict;
}

}  // namespace quellar::timing_check
