// How evenly the step-pulse generator spaces its steps on this machine: the program's tick
// thread (its grid, its priority), the port lock and the step spacing guard drive a simulated
// port with a jog held, and the recorded
// write times give the achieved step rate, the spread of the step spacing and the closest two
// steps; beside them the same figures of a naive generator (a plain usleep per interval), in the
// same run and under the same load (`--load N` busy threads).

#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "core/diagnostics/jog_flags.h"
#include "core/diagnostics/pulse_tick.h"
#include "core/diagnostics/tick_thread.h"
#include "core/port/simulated_port.h"
#include "core/timing/system_clock.h"
#include "core/timing/thread_readying.h"
#include "core/trace/decoder.h"
#include "core/trace/recording_port.h"
#include "window/shell/realtime_kit.h"

namespace {

using namespace quellar;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr diagnostics::GeneratorAddresses kAddresses{0x378, 0x37A};
constexpr nanoseconds kRunLength = std::chrono::seconds(3);
constexpr std::size_t kTraceReserve = 200000;

// Targets.
constexpr double kMinRateRatio = 0.995;
constexpr double kMaxP99DeviationMs = 0.5;
constexpr double kMinSpacingIntervals = 0.5;

struct Figures {
    std::size_t steps = 0;
    double ratio = 0;
    double p99DeviationMs = 0;
    double closestMs = 0;
    std::uint64_t missed = 0;
};

double toMs(nanoseconds duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

class Rig {
  public:
    Rig() : m_port(std::make_unique<port::SimulatedPort>(), m_clock) {
        m_jog.set(diagnostics::JogFlag::XWithDir);
    }

    void begin() {
        m_port.clearTrace();
        trace::prepareRecording(m_port, kTraceReserve);
        m_port.setRecording(true);
    }
    void tick(diagnostics::StepSpacing& spacing) {
        // The program's tick holds the port lock it shares with the window.
        const std::lock_guard held(m_portLock);
        diagnostics::pulseTick(m_port, m_pins, kAddresses, false, m_jog, {m_clock, spacing});
    }
    Figures end(milliseconds interval, std::uint64_t missed);
    timing::SystemClock& clock() { return m_clock; }

  private:
    timing::SystemClock m_clock;
    trace::RecordingPort m_port;
    const board::PinMap m_pins = board::pinMap(board::BoardRevision::V40);
    diagnostics::JogFlags m_jog;
    std::mutex m_portLock;
};

Figures Rig::end(milliseconds interval, std::uint64_t missed) {
    m_port.setRecording(false);
    const auto steps = trace::decodeTrace(m_port.trace(), kAddresses.data, m_pins).steps;
    Figures figures{steps.size(), 0, 0, 0, missed};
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
    figures.ratio = static_cast<double>(steps.size() - 1) / span /
                    (1000.0 / static_cast<double>(interval.count()));
    figures.p99DeviationMs = bench::percentile(deviations, 0.99);
    figures.closestMs = closest;
    return figures;
}

// The X jog held for the run length as the program holds it: the generator's own timing thread
// ticks on the grid, the spacing kept at the port.
Figures project(milliseconds interval, timing::RealtimeBroker& broker,
                timing::TimingPriority& priority) {
    Rig rig;
    diagnostics::StepSpacing spacing(interval);
    diagnostics::TickThread ticks([&] { priority = timing::prepareTimingThread(&broker); });
    rig.begin();
    ticks.start(interval, [&] { rig.tick(spacing); });
    std::this_thread::sleep_for(kRunLength);
    ticks.stop();
    return rig.end(interval, ticks.counts().missed() + spacing.refused());
}

// The naive generator: sleep an interval, step, and again.
Figures baseline(milliseconds interval) {
    Rig rig;
    diagnostics::StepSpacing unguarded;
    rig.begin();
    const nanoseconds end = rig.clock().now() + kRunLength;
    while (rig.clock().now() < end) {
        usleep(static_cast<useconds_t>(std::chrono::microseconds(interval).count()));
        rig.tick(unguarded);
    }
    return rig.end(interval, 0);
}

bool met(const Figures& f, milliseconds interval) {
    return f.ratio >= kMinRateRatio && f.p99DeviationMs <= kMaxP99DeviationMs &&
           f.closestMs >= kMinSpacingIntervals * static_cast<double>(interval.count());
}

void row(const char* who, const Figures& f, milliseconds interval) {
    std::printf("%9s %7zu %8.4f %7.3f ms %7.3f ms %7llu  %s\n", who, f.steps, f.ratio,
                f.p99DeviationMs, f.closestMs, static_cast<unsigned long long>(f.missed),
                met(f, interval) ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const bench::BenchOptions options = bench::parseOptions(argc, argv);
    std::printf("Step-pulse generator, X jog held %.0f s per interval, simulated port\n",
                std::chrono::duration<double>(kRunLength).count());
    std::printf("%s\n", bench::loadText(options.load).c_str());
    const bench::BusyLoad load(options.load);

    std::printf(
        "target: steps/s / nominal >= %.3f, p99 deviation <= %.1f ms, closest >= %.1f "
        "interval\n",
        kMinRateRatio, kMaxP99DeviationMs, kMinSpacingIntervals);
    bool allMet = true;
    window::shell::RealtimeKit realtimeKit;
    timing::TimingPriority priority = timing::TimingPriority::Normal;
    std::printf("%9s %7s %8s %10s %10s %7s\n", "", "steps", "ratio", "p99 dev", "closest",
                "missed");
    for (const int ms : {1, 2, 4, 10}) {
        const milliseconds interval(ms);
        Figures ours;
        Figures naive;
        ours = project(interval, realtimeKit, priority);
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
