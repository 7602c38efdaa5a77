// How evenly the step-pulse generator spaces its steps on this machine: the tick grid and the
// generator tick drive a simulated port with a jog held, and the recorded write times give the
// achieved step rate, the spread of the step spacing and the closest two steps.

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "diagnostics/jog_flags.h"
#include "diagnostics/pulse_tick.h"
#include "diagnostics/tick_grid.h"
#include "link/decoder.h"
#include "link/recording_port.h"
#include "link/simulated_port.h"
#include "link/system_clock.h"

namespace {

using namespace quellar;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr diagnostics::GeneratorAddresses kAddresses{0x378, 0x37A};
constexpr nanoseconds kRunLength = std::chrono::seconds(3);
constexpr int kPollTimeoutMs = 1000;

// Targets on an idle machine.
constexpr double kMinRateRatio = 0.995;
constexpr double kMaxP99DeviationMs = 0.5;
constexpr double kMinSpacingIntervals = 0.5;

struct Figures {
    std::size_t steps;
    double stepsPerSecond;
    double ratio;
    double p99DeviationMs;
    double closestMs;
    std::uint64_t missed;
};

double toMs(nanoseconds duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Nearest-rank percentile of values sorted in place.
double percentile(std::vector<double>& values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * values.size()));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

// Holds the X jog (`Mozg(0)`) for the run length at the interval, as the window would: wait for
// the grid's descriptor, then run the ticks it hands out.
Figures run(milliseconds interval, link::SystemClock& clock, link::RecordingPort& port,
            const link::PinMap& pins) {
    diagnostics::JogFlags jog;
    jog.set(diagnostics::JogFlag::XWithDir);
    diagnostics::TickGrid grid;
    diagnostics::StepSpacing spacing(interval);

    port.clearTrace();
    port.setRecording(true);
    const nanoseconds end = clock.now() + kRunLength;
    grid.start(interval);
    while (clock.now() < end) {
        pollfd watched{grid.fd(), POLLIN, 0};
        if (poll(&watched, 1, kPollTimeoutMs) == 1 && grid.consume() == 1) {
            diagnostics::pulseTick(port, pins, kAddresses, false, jog, {clock, spacing});
        }
    }
    grid.stop();
    port.setRecording(false);

    const auto steps = link::decodeTrace(port.trace(), kAddresses.data, pins).steps;
    Figures figures{steps.size(), 0, 0, 0, 0, grid.counts().missed()};
    if (steps.size() < 2) {
        return figures;
    }
    std::vector<double> deviations;
    double closest = toMs(steps[1].time - steps[0].time);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const double spacing = toMs(steps[i].time - steps[i - 1].time);
        deviations.push_back(std::abs(spacing - static_cast<double>(interval.count())));
        closest = std::min(closest, spacing);
    }
    const double span = toMs(steps.back().time - steps.front().time) / 1000;
    figures.stepsPerSecond = static_cast<double>(steps.size() - 1) / span;
    figures.ratio = figures.stepsPerSecond / (1000.0 / static_cast<double>(interval.count()));
    figures.p99DeviationMs = percentile(deviations, 0.99);
    figures.closestMs = closest;
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    // As a window thread runs by default, or with the timer slack lowered and real-time priority
    // asked for.
    const bool timingThread = argc > 1 && std::string_view(argv[1]) == "--timing-thread";
    const bool realTime = timingThread && link::prepareTimingThread();
    link::SystemClock clock;
    link::RecordingPort port(std::make_unique<link::SimulatedPort>(), clock);
    const link::PinMap pins = link::pinMap(link::BoardRevision::V40);

    std::printf("Step-pulse generator, X jog held %.0f s per interval, simulated port, %s\n",
                std::chrono::duration<double>(kRunLength).count(),
                !timingThread ? "default thread"
                : realTime    ? "timer slack 1 ns, real-time priority"
                              : "timer slack 1 ns, normal priority (real-time refused)");
    std::printf("target: ratio >= %.3f, p99 deviation <= %.1f ms, closest >= %.1f interval\n\n",
                kMinRateRatio, kMaxP99DeviationMs, kMinSpacingIntervals);
    std::printf("%9s %7s %10s %10s %7s %10s %9s %7s %s\n", "interval", "steps", "steps/s",
                "nominal", "ratio", "p99 dev", "closest", "missed", "target");
    bool allMet = true;
    for (const int ms : {1, 2, 4, 10}) {
        const milliseconds interval(ms);
        const Figures f = run(interval, clock, port, pins);
        const bool met = f.ratio >= kMinRateRatio && f.p99DeviationMs <= kMaxP99DeviationMs &&
                         f.closestMs >= kMinSpacingIntervals * ms;
        allMet = allMet && met;
        std::printf("%6d ms %7zu %10.2f %10.2f %7.4f %7.3f ms %6.3f ms %7llu %s\n", ms, f.steps,
                    f.stepsPerSecond, 1000.0 / ms, f.ratio, f.p99DeviationMs, f.closestMs,
                    static_cast<unsigned long long>(f.missed), met ? "met" : "MISSED");
    }
    std::printf("\n%s\n", allMet ? "all targets met" : "some targets missed");
    return 0;
}
