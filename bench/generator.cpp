// How evenly the step-pulse generator spaces its steps on this machine: the program's tick
// thread (its grid, its priority), the port lock and the step spacing guard drive a simulated
// port with a jog held, as the timing check runs them, and the recorded write times give the
// achieved step rate, the spread of the step spacing and the closest two steps; beside them the
// same figures of a naive generator (a plain usleep per interval), in the same run and under the
// same load (`--load N` busy threads).

#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "bench_support.h"
#include "core/diagnostics/step_spacing.h"
#include "core/timing/system_clock.h"
#include "core/timing_check/busy_load.h"
#include "core/timing_check/step_timing.h"
#include "core/timing_check/verdict.h"
#include "window/shell/realtime_kit.h"

namespace {

using namespace quellar;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr nanoseconds kRunLength = std::chrono::seconds(3);

// The bench's target beyond the check's rule: a spread a motor would not feel.
constexpr double kMaxP99DeviationMs = 0.5;

struct Figures {
    timing_check::StepFigures steps;
    std::uint64_t missed = 0;
};

double toMs(nanoseconds duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The naive generator: sleep an interval, step, and again.
Figures baseline(milliseconds interval) {
    timing::SystemClock clock;
    timing_check::StepRig rig(clock, static_cast<std::size_t>(kRunLength / interval) + 2);
    diagnostics::StepSpacing unguarded;
    const nanoseconds end = clock.now() + kRunLength;
    while (clock.now() < end) {
        usleep(static_cast<useconds_t>(std::chrono::microseconds(interval).count()));
        rig.tick(unguarded);
    }
    return {timing_check::stepFigures(rig.stepTimes(), interval), 0};
}

bool met(const Figures& f, milliseconds interval) {
    return timing_check::rateHeld(f.steps, interval) &&
           toMs(f.steps.p99Deviation) <= kMaxP99DeviationMs;
}

void row(const char* who, const Figures& f, milliseconds interval) {
    std::printf("%9s %7zu %8.4f %7.3f ms %7.3f ms %7llu  %s\n", who, f.steps.steps,
                f.steps.rateRatio, toMs(f.steps.p99Deviation), toMs(f.steps.closest),
                static_cast<unsigned long long>(f.missed), met(f, interval) ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const bench::BenchOptions options = bench::parseOptions(argc, argv);
    std::printf("Step-pulse generator, X jog held %.0f s per interval, simulated port\n",
                std::chrono::duration<double>(kRunLength).count());
    std::printf("%s\n", bench::loadText(options.load).c_str());
    const timing_check::BusyLoad load(options.load);

    std::printf(
        "target: steps/s / nominal >= %.3f, p99 deviation <= %.1f ms, closest >= %.1f "
        "interval\n",
        timing_check::kMinRateRatio, kMaxP99DeviationMs, timing_check::kMinSpacingIntervals);
    bool allMet = true;
    window::shell::RealtimeKit realtimeKit;
    timing::TimingPriority priority = timing::TimingPriority::Normal;
    std::printf("%9s %7s %8s %10s %10s %7s\n", "", "steps", "ratio", "p99 dev", "closest",
                "missed");
    for (const int ms : {1, 2, 4, 10}) {
        const milliseconds interval(ms);
        const timing_check::GeneratorRun run =
            timing_check::runGenerator(interval, kRunLength, &realtimeKit);
        priority = run.priority;
        const Figures ours{timing_check::stepFigures(run.steps, interval), run.missed};
        Figures naive;
        bench::onPlainThread([&] { naive = baseline(interval); });
        std::printf("%d ms:\n", ms);
        row("project", ours, interval);
        row("baseline", naive, interval);
        allMet = allMet && met(ours, interval);
    }
    std::printf(
        "\nproject: the generator's timing thread at %s, tick grid and step spacing; baseline: "
        "plain usleep(interval)\n",
        bench::priorityText(priority).c_str());
    std::printf("%s\n", allMet ? "all targets met" : "some targets missed");
    return 0;
}
