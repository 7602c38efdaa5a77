// Sends the 20-byte setup upload over the simulated port with the real clock and real sleeps,
// and shows how close the link comes to its floor of 480 phases of 1 ms each: the program's
// timing thread beside a naive sender (a plain usleep per phase), in the same run and under the
// same load (`--load N` busy threads).

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "core/board/messages.h"
#include "core/pclink/pclink.h"
#include "core/port/simulated_port.h"
#include "core/timing/system_clock.h"
#include "core/timing/thread_readying.h"
#include "core/trace/recording_port.h"

namespace {

using namespace quellar;
using std::chrono::nanoseconds;

constexpr std::uint32_t kData = 0x378;
constexpr nanoseconds kFloor = std::chrono::milliseconds(480);
constexpr int kDefaultRuns = 11;
constexpr std::size_t kWritesPerUpload = board::kUploadLength * pclink::kWritesPerByte;

struct Figures {
    std::vector<double> ratios;
    std::vector<nanoseconds> phases;
    double cpuMsPerUpload = 0;
};

double ms(nanoseconds time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

// `runs` uploads on the calling thread; the trace is reserved and locked before each one, as
// the window does, so recording costs no allocation.
Figures uploads(timing::Clock& clock, int runs,
                const std::array<std::uint8_t, board::kUploadLength>& stream) {
    Figures figures;
    const double cpuBefore = bench::threadCpuSeconds();
    for (int i = 0; i < runs; ++i) {
        trace::RecordingPort port(std::make_unique<port::SimulatedPort>(), clock);
        trace::prepareRecording(port, kWritesPerUpload);
        port.setRecording(true);
        pclink::PcLink sender(port, clock, board::pinMap(board::BoardRevision::V40),
                              [] { return kData; });
        const nanoseconds start = clock.now();
        if (sender.send(stream) != pclink::SendStatus::Sent) {
            std::fprintf(stderr, "upload refused\n");
            std::exit(2);
        }
        const nanoseconds end = clock.now();
        figures.ratios.push_back(ms(end - start) / ms(kFloor));
        const std::vector<port::PortWrite>& trace = port.trace();
        for (std::size_t k = 1; k < trace.size(); ++k) {
            figures.phases.push_back(trace[k].time - trace[k - 1].time);
        }
        figures.phases.push_back(end - trace.back().time);
    }
    figures.cpuMsPerUpload = (bench::threadCpuSeconds() - cpuBefore) * 1e3 / runs;
    return figures;
}

void row(const char* name, double project, double baseline, const char* format) {
    std::printf("%-28s", name);
    std::printf(format, project);
    std::printf(format, baseline);
    std::printf("  %8.3f\n", baseline / project);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const bench::BenchOptions options = bench::parseOptions(argc, argv);
    const int runs = options.runs > 0 ? options.runs : kDefaultRuns;

    board::UploadValues values;
    values.axes.fill({24, 24, 24, 24});
    values.pathSteps = 1000;
    values.tolerance = 1;
    const auto stream = board::uploadStream(values);

    std::printf("upload of 20 bytes over the simulated port, %d runs each\n", runs);
    std::printf("%s\n", bench::loadText(options.load).c_str());
    const bench::BusyLoad load(options.load);

    Figures project;
    Figures baseline;
    std::chrono::nanoseconds margin{};
    const timing::TimingPriority priority = bench::onTimingThread([&] {
        timing::SystemClock clock;
        project = uploads(clock, runs, stream);
        margin = timing::SystemClock::spinMargin();
    });
    bench::onPlainThread([&] {
        bench::UsleepClock clock;
        baseline = uploads(clock, runs, stream);
    });

    std::printf(
        "project: timing thread at %s, polling margin at the end %.0f us; baseline: "
        "plain usleep(1000) per phase\n\n",
        bench::priorityText(priority).c_str(),
        std::chrono::duration<double, std::micro>(margin).count());
    std::printf("%-28s%10s%10s  %8s\n", "", "project", "baseline", "ratio");
    row("ratio to 480 ms, median", bench::percentile(project.ratios, 0.5),
        bench::percentile(baseline.ratios, 0.5), "%10.4f");
    row("ratio to 480 ms, max", *std::max_element(project.ratios.begin(), project.ratios.end()),
        *std::max_element(baseline.ratios.begin(), baseline.ratios.end()), "%10.4f");
    auto phase = [](const Figures& f, double fraction) {
        return ms(bench::percentile(f.phases, fraction));
    };
    row("shortest phase, ms", phase(project, 0), phase(baseline, 0), "%10.4f");
    row("median phase, ms", phase(project, 0.5), phase(baseline, 0.5), "%10.4f");
    row("99th percentile phase, ms", phase(project, 0.99), phase(baseline, 0.99), "%10.4f");
    row("longest phase, ms", phase(project, 1), phase(baseline, 1), "%10.4f");
    row("CPU time per upload, ms", project.cpuMsPerUpload, baseline.cpuMsPerUpload, "%10.1f");

    const double median = bench::percentile(project.ratios, 0.5);
    const bool phasesHeld = phase(project, 0) >= 1.0;
    std::printf("\ntarget (median ratio <= 1.01, no phase under 1.000 ms): %s\n",
                median <= 1.01 && phasesHeld ? "met" : "missed");
    return phasesHeld ? 0 : 1;
}
