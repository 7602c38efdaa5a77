#pragma once

// "Can this PC drive the board?": the program's own timing threads, readied as the program
// readies them, run for a chosen time against simulated ports, and are judged.

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/timing/timing_priority.h"
#include "core/timing_check/lateness.h"
#include "core/timing_check/verdict.h"

namespace quellar::timing_check {

// The generator intervals tried, from the shortest up: 1000, 500, 333 and 250 steps/s.
inline constexpr int kIntervalsTried = 4;
// The share of the time given to uploads; the rest goes to the generator, split evenly.
inline constexpr double kUploadShare = 0.4;
inline constexpr std::chrono::seconds kDefaultLength{10};
inline constexpr std::chrono::seconds kShortestLength{1};
inline constexpr std::chrono::seconds kLongestLength{300};

struct CheckResult {
    Verdict verdict;
    // Every deadline of the link's phases, then of the generator's ticks, in time order.
    std::vector<LatenessSample> lateness;
    std::size_t linkSamples = 0;        // the first this many are the link's
    std::chrono::nanoseconds length{};  // how long the check ran
    // The system refused what the check needs (a timer); nothing was judged.
    std::optional<std::string> failure;
    // Cancelled before the end: the verdict is not to be shown.
    bool cutShort = false;
};

// Runs the check on a timing thread of its own from construction on. The link's part is that
// thread sending uploads; the generator's part is the generator's own timing thread with the X
// jog held. Both drive simulated ports that only record: no byte reaches a board, whatever port
// the program holds. The caller polls progress() and finished() (a window from its event loop,
// the tool between redraws of its progress bar) and may cancel at any time; cancelling ends the
// check within a byte of an upload or 10 ms of the generator.
class TimingCheck {
  public:
    TimingCheck(std::chrono::seconds length, timing::RealtimeBroker* broker);
    ~TimingCheck();
    TimingCheck(const TimingCheck&) = delete;
    TimingCheck& operator=(const TimingCheck&) = delete;

    // The share of the time gone, 0..1.
    double progress() const;
    bool finished() const { return m_finished.load(std::memory_order_acquire); }
    void cancel() { m_cancel.store(true, std::memory_order_relaxed); }
    // Once finished.
    const CheckResult& result() const { return m_result; }

  private:
    void run();
    // False when cancelled.
    bool timeUploads(std::chrono::nanoseconds origin, std::vector<std::chrono::nanoseconds>& totals,
                     std::vector<std::chrono::nanoseconds>& phases);

    const std::chrono::nanoseconds m_length;
    timing::RealtimeBroker* const m_broker;
    const std::chrono::nanoseconds m_start;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_finished{false};
    CheckResult m_result;
    std::thread m_thread;
};

}  // namespace quellar::timing_check
