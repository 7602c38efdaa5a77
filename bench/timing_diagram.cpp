// Redraws the port monitor's timing diagram, 1200 x 400 pixels with the whole trace in view,
// for traces of 10,000, 100,000 and 1,000,000 writes, offscreen into an image: the diagram as
// the program draws it (a summary per pixel column) beside a naive drawing of every edge, in
// the same run and under the same load (`--load N` busy threads). The target: the redraw at a
// million writes within 3 times the one at ten thousand, and under 16 ms.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "core/port/port_write.h"
#include "core/timing_check/busy_load.h"
#include "core/trace/lane_summary.h"
#include "window/port_tools/timing_diagram.h"

namespace {

using namespace quellar;
using std::chrono::nanoseconds;
using namespace std::chrono_literals;

constexpr std::uint32_t kData = 0x378;
constexpr int kWidth = 1200;
constexpr int kHeight = 400;
constexpr int kDefaultRuns = 9;

// The traffic of a session: jogs of the pulse generator (a control write and eight data writes
// per 1 ms tick, 2 us apart) and, every 200 ticks, a 20-byte upload in 1 ms phases.
std::vector<port::PortWrite> session(std::size_t count) {
    std::vector<port::PortWrite> writes;
    writes.reserve(count + 400);
    nanoseconds time = 1s;
    const std::uint8_t step = 1U << 6;
    const std::uint8_t direction = 1U << 2;
    for (std::size_t tick = 0; writes.size() < count; ++tick) {
        if (tick % 200 == 199) {
            for (int phase = 0; phase < 480 && writes.size() < count; ++phase) {
                const auto clock = static_cast<std::uint8_t>((phase & 1) != 0 ? 0x80 : 0);
                const auto data = static_cast<std::uint8_t>(((phase / 2) * 7 % 3) != 0 ? 0x20 : 0);
                writes.push_back({kData, static_cast<std::uint8_t>(clock | data), time});
                time += 1ms;
            }
            continue;
        }
        writes.push_back({kData + 2, 0x02, time});
        const std::uint8_t dir = (tick / 500) % 2 != 0 ? direction : 0;
        for (const std::uint8_t value : {dir, dir, dir, static_cast<std::uint8_t>(dir | step),
                                         static_cast<std::uint8_t>(dir | step),
                                         static_cast<std::uint8_t>(dir | step), dir, dir}) {
            time += 2us;
            writes.push_back({kData, value, time});
        }
        time += 1ms - 16us;
    }
    writes.resize(count);
    return writes;
}

// The naive drawing: each lane from its first level, a line for every level and every edge.
void drawEveryEdge(QPainter& painter, const trace::LaneSummary& lanes, nanoseconds from,
                   nanoseconds to) {
    const double left = 118;
    const double width = kWidth - left;
    const double scale = width / static_cast<double>((to - from).count());
    const double laneHeight = (kHeight - 40) / 12.0;
    painter.setPen(QPen(QColor(0, 110, 0), 1));
    for (int lane = 0; lane < trace::LaneSummary::kLanes; ++lane) {
        const double high = 20 + lane * laneHeight + 4;
        const double low = 20 + (lane + 1) * laneHeight - 4;
        bool level = lanes.levelAt(lane, from).value_or(false);
        double x = left;
        for (const nanoseconds edge : lanes.edges(lane)) {
            const double at = left + static_cast<double>((edge - from).count()) * scale;
            painter.drawLine(QPointF(x, level ? high : low), QPointF(at, level ? high : low));
            painter.drawLine(QPointF(at, high), QPointF(at, low));
            level = !level;
            x = at;
        }
        painter.drawLine(QPointF(x, level ? high : low), QPointF(kWidth, level ? high : low));
    }
}

template <typename Draw>
double medianMs(int runs, Draw&& draw) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    return bench::percentile(times, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const bench::BenchOptions options = bench::parseOptions(argc, argv);
    const int runs = options.runs > 0 ? options.runs : kDefaultRuns;
    QApplication application(argc, argv);
    const timing_check::BusyLoad load(options.load);

    std::printf("timing diagram redraw, %d x %d px, whole trace in view, median of %d runs\n",
                kWidth, kHeight, runs);
    std::printf("%s\n", bench::loadText(options.load).c_str());
    std::printf("%-16s%14s%14s  %8s\n", "writes", "project ms", "baseline ms", "ratio");
    std::vector<double> project;
    for (const std::size_t count :
         {std::size_t{10'000}, std::size_t{100'000}, std::size_t{1'000'000}}) {
        const std::vector<port::PortWrite> writes = session(count);
        window::port_tools::TimingDiagram diagram;
        diagram.resize(kWidth, kHeight);
        diagram.begin(kData, board::BoardRevision::V40, 0x00, 0x00, writes.front().time);
        diagram.add(writes, {});
        diagram.fitAll();
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        const double ours = medianMs(runs, [&] { diagram.render(&image); });
        const double naive = medianMs(runs, [&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            drawEveryEdge(painter, *diagram.lanes(), diagram.viewFrom(), diagram.viewTo());
        });
        project.push_back(ours);
        std::printf("%-16zu%14.3f%14.3f  %8.1f\n", count, ours, naive, naive / ours);
    }
    const double growth = project.back() / project.front();
    const bool met = growth <= 3.0 && project.back() < 16.0;
    std::printf(
        "\n1,000,000 / 10,000 writes: %.2f times (target <= 3); at 1,000,000: %.3f ms "
        "(target < 16): %s\n",
        growth, project.back(), met ? "met" : "NOT met");
    return met ? 0 : 1;
}
