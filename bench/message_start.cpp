// The 20-byte upload as the window sends it (one message through PcLink::send on its timing
// thread, the real clock, the simulated port), from lines that start-up left idle and from the
// lines a Z-up jog leaves (the clock line high), which the sender idles and holds first. Beside
// them, in the same run, the bare byte loop of the timing check: the floor's own baseline.

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "core/board/pin_map.h"
#include "core/pclink/line_history.h"
#include "core/pclink/pclink.h"
#include "core/port/simulated_port.h"
#include "core/timing/system_clock.h"
#include "core/timing_check/busy_load.h"
#include "core/timing_check/upload_timing.h"

namespace {

using namespace quellar;
using namespace std::chrono_literals;
using std::chrono::nanoseconds;

constexpr int kDefaultRuns = 9;
constexpr std::uint32_t kData = 0x378;

double ms(nanoseconds time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

// One upload through the sender after `before` was left on the data register.
nanoseconds sendAfter(timing::Clock& clock, std::uint8_t before,
                      std::span<const std::uint8_t> stream) {
    port::SimulatedPort simulated;
    pclink::LineHistory port(simulated, clock);
    pclink::PcLink sender(
        port, clock, board::pinMap(board::BoardRevision::V40),
        [] { return std::optional<std::uint32_t>(kData); }, &port);
    port.write(kData, before);
    // The operator's click comes well after the lines were last touched.
    clock.sleepUntil(clock.now() + 50ms);
    const nanoseconds start = clock.now();
    // The address is always there and nothing pauses the thread on purpose.
    (void)sender.send(stream);
    return clock.now() - start;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const bench::BenchOptions options = bench::parseOptions(argc, argv);
    const int runs = options.runs > 0 ? options.runs : kDefaultRuns;
    const auto stream = timing_check::checkUploadStream();

    std::printf("upload of 20 bytes, one message from idle lines and after a Z-up jog, %d runs\n",
                runs);
    std::printf("%s\n", bench::loadText(options.load).c_str());
    const timing_check::BusyLoad load(options.load);

    std::vector<double> idle;
    std::vector<double> afterJog;
    std::vector<double> bare;
    const timing::TimingPriority priority = bench::onTimingThread([&] {
        timing::SystemClock clock;
        for (int i = 0; i < runs; ++i) {
            bare.push_back(ms(timing_check::timeUpload(clock, stream)->total));
            idle.push_back(ms(sendAfter(clock, 0x00, stream)));
            // PCB V4.x: ZDir, the clock line, is bit 7.
            afterJog.push_back(ms(sendAfter(clock, 0x80, stream)));
        }
    });
    std::printf("timing thread at %s\n\n", bench::priorityText(priority).c_str());
    std::printf("%-34s%10s%10s%14s\n", "", "ms", "to 480 ms", "to bare loop");
    const double baseline = bench::percentile(bare, 0.5);
    for (const auto& [name, values] : {std::pair{"bare byte loop (baseline), median", &bare},
                                       std::pair{"message from idle lines, median", &idle},
                                       std::pair{"message after a Z-up jog, median", &afterJog}}) {
        const double median = bench::percentile(*values, 0.5);
        std::printf("%-34s%10.2f%10.4f%14.4f\n", name, median, median / 480.0, median / baseline);
    }
    return 0;
}
