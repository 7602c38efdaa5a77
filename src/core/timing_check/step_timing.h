#pragma once

// The step-pulse generator timed as its timing thread drives it, on a simulated port.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/board/pin_map.h"
#include "core/diagnostics/jog_flags.h"
#include "core/diagnostics/step_spacing.h"
#include "core/timing/clock.h"
#include "core/timing/timing_priority.h"
#include "core/timing_check/lateness.h"
#include "core/trace/recording_port.h"

namespace quellar::timing_check {

// A simulated port that the generator's tick drives with the X jog held, recording every write,
// so that the step times come from the record of the port as a logic analyser would see them.
class StepRig {
  public:
    // Room for the writes of `ticks` ticks, reserved and locked.
    StepRig(timing::Clock& clock, std::size_t ticks);

    // One tick as the program runs it: under the port lock that the window and the transfer's
    // thread share with the generator.
    void tick(diagnostics::StepSpacing& spacing);
    // The times of the steps written so far.
    std::vector<std::chrono::nanoseconds> stepTimes() const;

  private:
    timing::Clock& m_clock;
    trace::RecordingPort m_port;
    const board::PinMap m_pins;
    diagnostics::JogFlags m_jog;
    std::mutex m_portLock;
};

// What the check watches while the generator runs.
struct GeneratorWatch {
    const std::atomic<bool>* cancel = nullptr;
    // The lateness of every tick, while there is room: the caller reserves it, so that the
    // timing thread never allocates.
    std::vector<LatenessSample>* lateness = nullptr;
    std::chrono::nanoseconds origin{};  // when the check began, on the monotonic clock
};

struct GeneratorRun {
    std::chrono::milliseconds interval;
    std::vector<std::chrono::nanoseconds> steps;
    // Deadlines without a tick, and steps the spacing guard left out.
    std::uint64_t missed = 0;
    timing::TimingPriority priority = timing::TimingPriority::Normal;
    bool cancelled = false;
};

// The X jog held for `length` on the generator's own timing thread, readied as the program
// readies it (prepareTimingThread with `broker`), its ticks on the grid of `interval` and its
// steps kept half an interval apart at the port. A tick's lateness is taken from the newest
// deadline it serves; one that comes a whole interval late also leaves a deadline without a step.
// The calling thread waits, looking at `watch.cancel` every 10 ms.
GeneratorRun runGenerator(std::chrono::milliseconds interval, std::chrono::nanoseconds length,
                          timing::RealtimeBroker* broker, const GeneratorWatch& watch = {});

}  // namespace quellar::timing_check
