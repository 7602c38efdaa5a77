// Sends the 20-byte setup upload over the simulated port with the real clock and real sleeps,
// and shows how close the link comes to its floor of 480 phases of 1 ms each.

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/link/pclink.h"
#include "core/link/pclink_messages.h"
#include "core/link/recording_port.h"
#include "core/link/simulated_port.h"
#include "core/link/system_clock.h"

namespace {

using namespace quellar::link;
using std::chrono::nanoseconds;

constexpr std::uint32_t kData = 0x378;
constexpr nanoseconds kFloor = std::chrono::milliseconds(480);

struct Run {
    nanoseconds total;
    std::vector<nanoseconds> phases;
};

double milliseconds(nanoseconds time) {
    return static_cast<double>(time.count()) / 1e6;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Run uploadOnce(SystemClock& clock, const std::array<std::uint8_t, kUploadLength>& stream) {
    RecordingPort port(std::make_unique<SimulatedPort>(), clock);
    port.setRecording(true);
    PcLink link(port, clock, pinMap(BoardRevision::V40), [] { return kData; });
    const nanoseconds start = clock.now();
    if (link.send(stream) != SendStatus::Sent) {
        std::fprintf(stderr, "upload refused\n");
        std::exit(2);
    }
    const nanoseconds end = clock.now();
    Run run{end - start, {}};
    const std::vector<PortWrite>& trace = port.trace();
    for (std::size_t i = 1; i < trace.size(); ++i) {
        run.phases.push_back(trace[i].time - trace[i - 1].time);
    }
    run.phases.push_back(end - trace.back().time);
    return run;
}

template <typename T>
T percentile(std::vector<T> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const bool realTime = prepareTimingThread();
    std::printf("upload of 20 bytes over the simulated port, %d runs, real-time priority: %s\n",
                runs, realTime ? "granted" : "not granted");

    UploadValues values;
    values.FolLe.fill(24);
    values.Utfolle = 1000;
    values.Turesfolle = 1;
    const auto stream = uploadStream(values);

    SystemClock clock;
    std::vector<double> ratios;
    std::vector<nanoseconds> phases;
    const double cpuBefore = cpuSeconds();
    for (int i = 0; i < runs; ++i) {
        const Run run = uploadOnce(clock, stream);
        const double ratio = milliseconds(run.total) / milliseconds(kFloor);
        ratios.push_back(ratio);
        phases.insert(phases.end(), run.phases.begin(), run.phases.end());
        std::printf("run %2d: %8.3f ms  ratio %.5f\n", i + 1, milliseconds(run.total), ratio);
    }
    const double cpu = cpuSeconds() - cpuBefore;

    const double medianRatio = percentile(ratios, 0.5);
    const double maxRatio = *std::max_element(ratios.begin(), ratios.end());
    const nanoseconds shortest = *std::min_element(phases.begin(), phases.end());
    std::printf("ratio to the 480 ms floor: median %.5f, max %.5f\n", medianRatio, maxRatio);
    std::printf("phases: %zu, shortest %.4f ms, 99th percentile %.4f ms, longest %.4f ms\n",
                phases.size(), milliseconds(shortest), milliseconds(percentile(phases, 0.99)),
                milliseconds(*std::max_element(phases.begin(), phases.end())));
    std::printf("CPU time: %.1f ms in all, %.1f ms per upload\n", cpu * 1e3, cpu * 1e3 / runs);

    const bool phasesHeld = shortest >= std::chrono::milliseconds(1);
    std::printf("target (median ratio <= 1.01, no phase under 1.000 ms): %s\n",
                medianRatio <= 1.01 && phasesHeld ? "met" : "missed");
    return phasesHeld ? 0 : 1;
}
