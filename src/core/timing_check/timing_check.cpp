/*
 * Runs the whole check on one background thread: uploads first, then the generator at each
 * interval in turn, then the verdict. Both parts append to the same lateness list, whose room is
 * reserved at the start, and linkSamples marks where the uploads' samples end. The cancel flag
 * carries the caller's wish to the thread, and the finished flag hands the result back. Until
 * finished() is true, m_result belongs to the thread and must not be read.
 */
#include "core/timing_check/timing_check.h"

#include <algorithm>
#include <exception>

#include "core/board/protocol.h"
#include "core/i18n/language.h"
#include "core/timing/system_clock.h"
#include "core/timing/thread_readying.h"
#include "core/timing_check/step_timing.h"
#include "core/timing_check/upload_timing.h"

namespace quellar::timing_check {

namespace {

using std::chrono::nanoseconds;

// Room for a sample a millisecond, for the link's phases and the generator's ticks alike.
std::size_t sampleRoom(nanoseconds length) {
    // A 10 s check gets 21024 places.
    return static_cast<std::size_t>(length / std::chrono::milliseconds(1)) * 2 + 1024;
}

timing::TimingPriority weaker(timing::TimingPriority a, timing::TimingPriority b) {
    // The greater enumerator is taken as the weaker, so this depends on the order in which
    // TimingPriority lists them.
    return std::max(a, b);
}

}  // namespace

// The thread starts in the last initialiser, and m_thread must stay the last member declared:
// run() uses the others at once.
TimingCheck::TimingCheck(std::chrono::seconds length, timing::RealtimeBroker* broker)
    : m_length(std::clamp(length, kShortestLength, kLongestLength)),
      m_broker(broker),
      m_start(timing::SystemClock().now()),
      m_thread([this] { run(); }) {}

// Cancelling first keeps the join short; without it the destructor would wait for the rest of the
// check.
TimingCheck::~TimingCheck() {
    cancel();
    m_thread.join();
}

// Follows the clock and not the work, so it can reach 1 shortly before finished() turns true.
double TimingCheck::progress() const {
    if (finished()) {
        return 1.0;
    }
    const double gone = std::chrono::duration<double>(timing::SystemClock().now() - m_start) /
                        std::chrono::duration<double>(m_length);
    return std::clamp(gone, 0.0, 1.0);
}

bool TimingCheck::timeUploads(nanoseconds origin, std::vector<nanoseconds>& totals,
                              std::vector<nanoseconds>& phases) {
    timing::SystemClock clock;
    const auto stream = checkUploadStream();
    const nanoseconds until =
        origin + std::chrono::duration_cast<nanoseconds>(m_length * kUploadShare);
    // At least one upload is timed even when the share is too short for it: a 1 s check gives
    // uploads 400 ms, less than the 480 ms one takes.
    while (totals.empty() || clock.now() < until) {
        const std::optional<UploadTiming> upload = timeUpload(clock, stream, &m_cancel);
        if (!upload) {
            return false;
        }
        totals.push_back(upload->total);
        for (const Phase& phase : upload->phases) {
            phases.push_back(phase.length);
            // A phase should last kPhase, and what exceeds it is the lateness: a phase of 1.3 ms
            // came 0.3 ms late, and its deadline lies that much before its end.
            const nanoseconds late = std::max(phase.length - board::kPhase, nanoseconds::zero());
            if (m_result.lateness.size() < m_result.lateness.capacity()) {
                m_result.lateness.push_back({phase.end - late - origin, late});
            }
        }
    }
    return true;
}

// An exception leaving a thread's function would end the program, so it becomes the failure text
// instead.
void TimingCheck::run() {
    try {
        m_result.lateness.reserve(sampleRoom(m_length));
        // This thread is the link's: readied as the thread that sends an upload is.
        timing::TimingPriority priority = timing::prepareTimingThread(m_broker);
        const nanoseconds origin = timing::SystemClock().now();
        std::vector<nanoseconds> totals;
        std::vector<nanoseconds> phases;
        phases.reserve(sampleRoom(m_length));
        m_result.cutShort = !timeUploads(origin, totals, phases);
        // Taken before the generator adds its own samples to the same list.
        m_result.linkSamples = m_result.lateness.size();

        std::vector<IntervalResult> intervals;
        const GeneratorWatch watch{&m_cancel, &m_result.lateness, origin};
        const nanoseconds left = m_length - (timing::SystemClock().now() - origin);
        // If the uploads ran long, each interval still gets 100 ms, and the check may then outlast
        // m_length.
        const nanoseconds slice =
            std::max<nanoseconds>(left / kIntervalsTried, std::chrono::milliseconds(100));
        for (int ms = 1; ms <= kIntervalsTried && !m_result.cutShort; ++ms) {
            const GeneratorRun generator =
                runGenerator(std::chrono::milliseconds(ms), slice, m_broker, watch);
            m_result.cutShort = generator.cancelled;
            priority = weaker(priority, generator.priority);
            // The `false` is a placeholder: judge() sets `held`.
            intervals.push_back({generator.interval,
                                 stepFigures(generator.steps, generator.interval), generator.missed,
                                 false});
        }
        m_result.verdict = judge(summariseUploads(totals, phases), std::move(intervals), priority);
        m_result.length = timing::SystemClock().now() - origin;
    } catch (const std::exception& error) {
        m_result.failure =
            i18n::translate("Quellar", "Az időzítés mérése nem indult el: ") + error.what();
    }
    // Set after a failure as well, or the caller would poll forever. The release pairs with the
    // acquire in finished(), so whoever sees true also sees the complete m_result.
    m_finished.store(true, std::memory_order_release);
}

}  // namespace quellar::timing_check
