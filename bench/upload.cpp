// Sends the 20-byte setup upload over the simulated port with the real clock and real sleeps,
// and shows how close the link comes to its floor of 480 phases of 1 ms each: the program's
// timing thread beside a naive sender (a plain usleep per phase), in the same run and under the
// same load (`--load N` busy threads).

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <span>
#include <vector>

#include "bench_support.h"
#include "core/timing/system_clock.h"
#include "core/timing/thread_readying.h"
#include "core/timing_check/busy_load.h"
#include "core/timing_check/upload_timing.h"
#include "core/timing_check/verdict.h"

namespace {

using namespace quellar;
using std::chrono::nanoseconds;

constexpr int kDefaultRuns = 11;

// Totals and ratios hold one entry per upload in run order, while phases pools those of all runs,
// so its percentiles describe the whole batch.
struct Figures {
    std::vector<nanoseconds> totals;
    std::vector<double> ratios;
    std::vector<nanoseconds> phases;
    double cpuMsPerUpload = 0;
};

double ms(nanoseconds time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

// `runs` uploads on the calling thread, timed as the timing check times them.
Figures uploads(timing::Clock& clock, int runs, std::span<const std::uint8_t> stream) {
    Figures figures;
    // Both CPU readings belong on the thread that sends, because the counter is per thread. Time
    // spent polling the clock counts, time asleep does not.
    const double cpuBefore = bench::threadCpuSeconds();
    for (int i = 0; i < runs; ++i) {
        // Never cancelled, so always timed.
        const timing_check::UploadTiming upload = *timing_check::timeUpload(clock, stream);
        figures.totals.push_back(upload.total);
        // A ratio of 1 is an upload exactly at the floor; against 480 ms, 484.8 ms gives 1.01.
        figures.ratios.push_back(ms(upload.total) / ms(timing_check::kUploadFloor));
        for (const timing_check::Phase& phase : upload.phases) {
            figures.phases.push_back(phase.length);
        }
    }
    // Seconds become milliseconds per upload: 0.022 s over 11 runs is 2 ms. The division needs
    // runs above zero, which main ensures.
    figures.cpuMsPerUpload = (bench::threadCpuSeconds() - cpuBefore) * 1e3 / runs;
    return figures;
}

// The format is handed to printf with one double, so it must hold exactly one floating-point
// conversion. The last column divides baseline by project, so above 1 the project's figure is the
// smaller.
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
    // "--runs 0" acts like leaving the option out. At least one run also keeps the vectors
    // non-empty for the percentiles and max_element below.
    const int runs = options.runs > 0 ? options.runs : kDefaultRuns;

    const auto stream = timing_check::checkUploadStream();

    std::printf("upload of 20 bytes over the simulated port, %d runs each\n", runs);
    std::printf("%s\n", bench::loadText(options.load).c_str());
    const timing_check::BusyLoad load(options.load);

    Figures project;
    Figures baseline;
    std::chrono::nanoseconds margin{};
    // This batch is finished before the plain one starts, so the two senders never compete for the
    // processor. The margin is read after the uploads, hence "at the end" in the report.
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
    // Fractions 0 and 1 give the shortest and longest phase, as percentile clamps the rank to the
    // first and last values. With 11 runs of 480 phases, 0.99 picks the 5228th smallest of 5280.
    auto phase = [](const Figures& f, double fraction) {
        return ms(bench::percentile(f.phases, fraction));
    };
    row("shortest phase, ms", phase(project, 0), phase(baseline, 0), "%10.4f");
    row("median phase, ms", phase(project, 0.5), phase(baseline, 0.5), "%10.4f");
    row("99th percentile phase, ms", phase(project, 0.99), phase(baseline, 0.99), "%10.4f");
    row("longest phase, ms", phase(project, 1), phase(baseline, 1), "%10.4f");
    row("CPU time per upload, ms", project.cpuMsPerUpload, baseline.cpuMsPerUpload, "%10.1f");

    // A single short phase in any of the project's runs fails this; the baseline is not judged.
    const bool phasesHeld = phase(project, 0) >= 1.0;
    std::printf("\ntarget (median ratio <= 1.01, no phase under 1.000 ms): %s\n",
                timing_check::uploadHeld(bench::percentile(project.totals, 0.5)) && phasesHeld
                    ? "met"
                    : "missed");
    // The exit status reports the phase rule alone, while the median's result appears in the
    // printed verdict.
    return phasesHeld ? 0 : 1;
}
