/*
 * Parses the benchmarks' command line, words the load and priority lines of their reports, and
 * runs work on a fresh thread, readied for timing or left plain. Both thread runners join before
 * returning, so the work may capture the caller's locals by reference and its results are complete
 * afterwards. UsleepClock reads the same time as SystemClock and differs in how it sleeps.
 */
#include "bench_support.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <thread>

#include "core/timing/system_clock.h"
#include "core/timing/thread_readying.h"
#include "window/shell/realtime_kit.h"

namespace quellar::bench {

namespace {

[[noreturn]] void usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--load N] [--runs N]\n", program);
    std::exit(2);
}

int count(const char* text, const char* program) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The whole text has to be a number, so "12x" and "" both end in usage. Overflow is caught
    // too, since strtol then returns an extreme of long, outside 0 to 1024.
    if (end == text || *end != '\0' || value < 0 || value > 1024) {
        usage(program);
    }
    return static_cast<int>(value);
}

}  // namespace

BenchOptions parseOptions(int argc, char** argv) {
    BenchOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // An option in last place has no value and goes to usage.
        if ((option == "--load" || option == "--runs") && i + 1 < argc) {
            (option == "--load" ? options.load : options.runs) = count(argv[++i], argv[0]);
        } else {
            usage(argv[0]);
        }
    }
    return options;
}

std::string loadText(int threads) {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return "load: " + std::to_string(threads) + " busy threads (load average before: " + one + " " +
           five + " " + fifteen + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) +
           " cores, uid " + std::to_string(getuid()) + ")";
}

std::string priorityText(timing::TimingPriority priority) {
    switch (priority) {
        case timing::TimingPriority::RealtimeKit:
            return "real-time priority from RealtimeKit";
        case timing::TimingPriority::Fifo:
            return "real-time priority (SCHED_FIFO)";
        case timing::TimingPriority::Normal:
            break;
    }
    return "normal priority (real-time refused)";
}

timing::TimingPriority onTimingThread(const std::function<void()>& work) {
    timing::TimingPriority priority = timing::TimingPriority::Normal;
    // The kit lives on the new thread until the work has ended, and the join makes the write to
    // priority visible here.
    std::thread([&] {
        window::shell::RealtimeKit kit;
        priority = timing::prepareTimingThread(&kit);
        work();
    }).join();
    return priority;
}

void onPlainThread(const std::function<void()>& work) {
    std::thread(work).join();
}

double threadCpuSeconds() {
    // Covers the calling thread alone, so subtract only readings taken on one thread.
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::chrono::nanoseconds UsleepClock::now() {
    return timing::SystemClock().now();
}

void UsleepClock::sleepUntil(std::chrono::nanoseconds deadline) {
    // Rounding up asks for no less than the time left: 1.2 us becomes 2, not 1. A deadline already
    // past gives zero or less and must not reach the unsigned cast.
    const auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - now());
    if (left.count() > 0) {
        usleep(static_cast<useconds_t>(left.count()));
    }
}

}  // namespace quellar::bench
