// `quellar-cli timing`: the timing check of this PC, its figures, histogram and exit code.

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "commands.h"
#include "core/i18n/language.h"
#include "core/timing_check/busy_load.h"
#include "core/timing_check/timing_check.h"
#include "core/timing_check/verdict_text.h"

namespace quellar::cli {

namespace {

constexpr std::chrono::milliseconds kLook{100};
constexpr std::size_t kBarWidth = 20;

// The load averages of the last 1, 5 and 15 minutes, as /proc/loadavg gives them.
std::string loadAverages() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    // One missing field is enough for "?", so a partly read line is not shown.
    if (!(file >> one >> five >> fifteen)) {
        return "?";
    }
    return one + " " + five + " " + fifteen;
}

// `done` must lie between 0 and 1: above 1, `filled` would pass kBarWidth and the unsigned
// subtraction for the blanks would wrap round. At 0.375 the bar has 7 marks (7.5 cut down), 13
// blanks and 37%. The leading CR makes each call draw over the last one.
void showProgress(std::ostream& terminal, double done) {
    const auto filled = static_cast<std::size_t>(done * kBarWidth);
    terminal << i18n::translate("Quellar", "\rIdőzítés mérése [") << std::string(filled, '#')
             << std::string(kBarWidth - filled, ' ') << "] " << static_cast<int>(done * 100) << "%";
    terminal.flush();
}

}  // namespace

ExitCode runTiming(const TimingRequest& request, Console& console) {
    console.out << i18n::filledIn(
        i18n::translate("Quellar",
                        "Gép: %1 mag, átlagos terhelés a mérés előtt: %2; %3 foglaló szál a "
                        "mérés alatt; felhasználó: %4.\n"),
        {std::to_string(sysconf(_SC_NPROCESSORS_ONLN)), loadAverages(),
         std::to_string(request.load), std::to_string(getuid())});
    // The check runs for seconds, so the machine's line is pushed out before it begins.
    console.out.flush();

    // Made after the load averages were read, so its threads do not count in them. Declared before
    // `check`, it is destroyed after it and the load lasts for the whole measurement.
    const timing_check::BusyLoad load(request.load);
    // The tool asks no desktop service: its timing threads ask the kernel, as an upload's does.
    timing_check::TimingCheck check(std::chrono::seconds(request.seconds), nullptr);
    while (!check.finished()) {
        if (console.errIsTerminal) {
            showProgress(console.err, check.progress());
        }
        std::this_thread::sleep_for(kLook);
    }
    if (console.errIsTerminal) {
        // The loop may end without drawing the last state, so the full bar is drawn here; the line
        // end then keeps the results off its line.
        showProgress(console.err, 1.0);
        console.err << '\n';
    }

    const timing_check::CheckResult& result = check.result();
    // A check that failed has no verdict to print, yet it shares its exit code with a verdict that
    // is not fit.
    if (result.failure) {
        tellError(console, *result.failure);
        return ExitCode::TimingMissed;
    }
    console.out << timing_check::verdictText(result)
                << timing_check::histogramText(timing_check::latenessHistogram(result.lateness));
    return result.verdict.fit ? ExitCode::Ok : ExitCode::TimingMissed;
}

}  // namespace quellar::cli
