/*
 * Runs the step generator against a recording port and returns when each step was written, with
 * the ticks missed and the priority reached. runGenerator arms a TickThread whose callback notes
 * its own lateness and then ticks the StepRig, while the calling thread sleeps in short stretches
 * until the time is up or the run is cancelled. The step times are decoded from the port's trace
 * only after the ticks have stopped.
 */
#include "core/timing_check/step_timing.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "core/diagnostics/pulse_tick.h"
#include "core/diagnostics/tick_thread.h"
#include "core/port/simulated_port.h"
#include "core/timing/system_clock.h"
#include "core/timing/thread_readying.h"
#include "core/trace/decoder.h"

namespace quellar::timing_check {

namespace {

using std::chrono::nanoseconds;

// The registers the generator drives; the simulated port drives no pins.
constexpr diagnostics::GeneratorAddresses kAddresses{0x378, 0x37A};
// The most a tick writes: the control register once, a step with its direction eight times.
constexpr std::size_t kTickWrites = 9;
constexpr std::chrono::milliseconds kLook{10};

}  // namespace

// Room is prepared before recording is switched on, so that the timed ticks find it in place.
StepRig::StepRig(timing::Clock& clock, std::size_t ticks)
    : m_clock(clock),
      m_port(std::make_unique<port::SimulatedPort>(), clock),
      m_pins(board::pinMap(board::BoardRevision::V40)) {
    m_jog.set(diagnostics::JogFlag::XWithDir);
    trace::prepareRecording(m_port, ticks * kTickWrites);
    m_port.setRecording(true);
}

void StepRig::tick(diagnostics::StepSpacing& spacing) {
    const std::lock_guard held(m_portLock);
    diagnostics::pulseTick(m_port, m_pins, kAddresses, false, m_jog, {m_clock, spacing});
}

// Takes no lock, so no tick may run at the same time.
std::vector<nanoseconds> StepRig::stepTimes() const {
    std::vector<nanoseconds> times;
    for (const trace::StepPulse& step :
         trace::decodeTrace(m_port.trace(), kAddresses.data, m_pins).steps) {
        times.push_back(step.time);
    }
    return times;
}

GeneratorRun runGenerator(std::chrono::milliseconds interval, nanoseconds length,
                          timing::RealtimeBroker* broker, const GeneratorWatch& watch) {
    timing::SystemClock clock;
    // The whole intervals in the run and two ticks to spare: 1500 ms at 2 ms gives 752, room for
    // 6768 writes.
    const auto due = static_cast<std::size_t>(length / interval) + 2;
    StepRig rig(clock, due);
    diagnostics::StepSpacing spacing(interval);
    GeneratorRun run{interval, {}, 0, timing::TimingPriority::Normal, false};
    diagnostics::TickThread ticks([&] { run.priority = timing::prepareTimingThread(broker); });

    // The grid's first deadline falls one interval after it is armed, just after this reading.
    const nanoseconds armed = clock.now();
    ticks.start(interval, [&] {
        // Read before the bookkeeping and the port writes, so that neither adds to the lateness.
        const nanoseconds now = clock.now();
        const diagnostics::TickCounts& counts = ticks.counts();
        // Missed deadlines count too, which keeps the deadline on the grid: with 5 ticks and 1
        // missed at 2 ms it lies 12 ms after `armed`.
        const nanoseconds deadline =
            armed + interval * static_cast<std::int64_t>(counts.ticks() + counts.missed());
        // A push beyond the capacity would allocate on the timing thread, so later samples are
        // dropped.
        if (watch.lateness != nullptr && watch.lateness->size() < watch.lateness->capacity()) {
            watch.lateness->push_back(
                {deadline - watch.origin, std::max(now - deadline, nanoseconds::zero())});
        }
        rig.tick(spacing);
    });
    const nanoseconds end = armed + length;
    while (clock.now() < end) {
        if (watch.cancel != nullptr && watch.cancel->load(std::memory_order_relaxed)) {
            run.cancelled = true;
            break;
        }
        // The last sleep is cut to the time left, so the run does not overshoot by a whole look.
        std::this_thread::sleep_for(std::min<nanoseconds>(kLook, end - clock.now()));
    }
    // Stopped before the trace, the counts and `spacing` are read, since the callback works on the
    // same objects.
    ticks.stop();
    run.steps = rig.stepTimes();
    run.missed = ticks.counts().missed() + spacing.refused();
    return run;
}

}  // namespace quellar::timing_check
