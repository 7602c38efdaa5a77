#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/board/messages.h"
#include "core/port/port_record.h"
#include "core/trace/decoder.h"
#include "exit_rig.h"
#include "window_process.h"

// The real window on the recording port, brought into a state by the driver loaded into it, and
// ended in one of the ways a program can end. Whatever the way, the three coil-off commands
// are the last bytes on the port and come within 0.5 s after the process has gone; where the
// window could still act itself it sent them, stored its settings and kept an unsaved set in
// the recovery file; where it could not, its watchdog sent them.
namespace quellar::exit_testing {
namespace {

using namespace std::chrono_literals;

// A signal sent to the window, a command to the driver in it, or one of the special ways: the
// display going away under the window, or a signal to the window on a Wayland compositor.
enum class Way { Signal, DriverCommand, PipeThenTerm, XServerKilled, WaylandSignal, WaylandKilled };

struct WayOut {
    const char* name;
    Way way;
    bool windowActs;  // the window itself switches the board off and stores its settings
    int signalNumber = 0;
    const char* driverCommand = nullptr;
};

void PrintTo(const WayOut& c, std::ostream* out) {
    *out << c.name;
}

const WayOut kWays[] = {
    {"SIGTERM", Way::Signal, true, SIGTERM},
    {"SIGINT", Way::Signal, true, SIGINT},
    {"SIGHUP", Way::Signal, true, SIGHUP},
    {"SIGQUIT", Way::Signal, true, SIGQUIT},
    {"SIGUSR1", Way::Signal, true, SIGUSR1},
    {"SIGPIPEthenSIGTERM", Way::PipeThenTerm, true},
    {"SIGKILL", Way::Signal, false, SIGKILL},
    {"SIGSEGVraised", Way::DriverCommand, false, 0, "segv"},
    {"qFatal", Way::DriverCommand, false, 0, "fatal"},
    {"XServerKilled", Way::XServerKilled, true},
    {"WaylandSIGTERM", Way::WaylandSignal, true, SIGTERM},
    // Qt ends the process with _exit(1) when the compositor goes: no code of the program runs.
    {"WaylandKilled", Way::WaylandKilled, false},
};

bool onWayland(const WayOut& way) {
    return way.way == Way::WaylandSignal || way.way == Way::WaylandKilled;
}

constexpr const char* kStates[] = {"idle", "jog", "load", "upload", "unsaved"};

constexpr std::chrono::milliseconds kOffDeadline{500};

// An X server of the test's own, on a display number it picks itself.
class XServer {
  public:
    explicit XServer(const std::filesystem::path& folder)
        : m_process({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten",
                     "tcp"},
                    {}, (folder / "xvfb.err").string()) {
        if (const auto number = m_process.nextLine(10s)) {
            m_display = ":" + *number;
        }
    }
    const std::string& display() const { return m_display; }
    void kill() {
        ::kill(m_process.pid(), SIGKILL);
        m_process.waitForEnd(kEndLimit);
    }

  private:
    ChildProcess m_process;
    std::string m_display;
};

// A headless Wayland compositor of the test's own, with its socket in a private runtime folder.
class Compositor {
  public:
    explicit Compositor(const std::filesystem::path& folder)
        : m_runtime(prepared(folder / "wayland")),
          m_process({"/usr/bin/weston", "--backend=headless-backend.so", "--socket=quellar-test",
                     "--idle-time=0"},
                    {{"XDG_RUNTIME_DIR", m_runtime.string()}}, (folder / "weston.err").string()) {
        const auto end = Clock::now() + 10s;
        while (!std::filesystem::exists(socket()) && Clock::now() < end &&
               !m_process.waitForEnd(0ms)) {
            std::this_thread::sleep_for(10ms);
        }
        m_up = std::filesystem::exists(socket());
    }
    bool up() const { return m_up; }
    // The full path, so that the window needs no runtime folder of the compositor's.
    std::filesystem::path socket() const { return m_runtime / "quellar-test"; }
    void kill() {
        ::kill(m_process.pid(), SIGKILL);
        m_process.waitForEnd(kEndLimit);
    }

  private:
    static std::filesystem::path prepared(const std::filesystem::path& runtime) {
        std::filesystem::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        return runtime;
    }
    std::filesystem::path m_runtime;
    ChildProcess m_process;
    bool m_up = false;
};

class ExitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The watchdog outlives the window; as its subreaper the test sees it end.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
};

// Kills the window's watchdog, which the window notices, tells and replaces; false when no new
// one is there within 5 s.
bool killWatchdogAndAwaitTheNext(WindowRun& run) {
    const pid_t first = run.watchdog();
    ::kill(first, SIGKILL);
    for (int wait = 0; wait < 5000 && (run.refreshWatchdog() == first || run.watchdog() == 0);
         ++wait) {
        std::this_thread::sleep_for(1ms);
    }
    return run.watchdog() != first && run.watchdog() != 0;
}

class WindowExit : public ExitTest,
                   public ::testing::WithParamInterface<std::tuple<const char*, WayOut>> {};

TEST_P(WindowExit, BoardIsSwitchedOffLastAndInTime) {
    const auto [state, way] = GetParam();
    const bool xServer = way.way == Way::XServerKilled;
    if (xServer && !std::filesystem::exists("/usr/bin/Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    const bool wayland = onWayland(way);
    if (wayland && !std::filesystem::exists("/usr/bin/weston")) {
        // CI installs it (scripts/install-deps.sh): there a missing compositor is a failure.
        if (std::getenv("CI") != nullptr) {
            FAIL() << "weston is not installed";
        }
        GTEST_SKIP() << "weston is not installed";
    }
    const std::filesystem::path xFolder = freshFolder();
    std::optional<XServer> x;
    std::optional<Compositor> compositor;
    Display display;
    if (xServer) {
        x.emplace(xFolder);
        ASSERT_FALSE(x->display().empty()) << "Xvfb did not start";
        display = {"xcb", x->display()};
    } else if (wayland) {
        compositor.emplace(xFolder);
        ASSERT_TRUE(compositor->up()) << "weston did not start";
        display = {"wayland", compositor->socket().string()};
    }
    WindowRun run(state, display);
    ASSERT_TRUE(run.ready()) << run.errors();
    const bool unsaved = std::string_view(state) == "unsaved";
    if (unsaved && !way.windowActs) {
        // Where the window cannot act, the copy it keeps current while the set is unsaved, at
        // most about a second behind, is what keeps the set.
        std::this_thread::sleep_for(1500ms);
    }

    const pid_t window = run.window().pid();
    Clock::time_point wayOut = Clock::now();
    switch (way.way) {
        case Way::Signal:
            ::kill(window, way.signalNumber);
            break;
        case Way::DriverCommand:
            run.window().send(way.driverCommand);
            break;
        case Way::XServerKilled:
            x->kill();
            break;
        case Way::WaylandSignal:
            ::kill(window, way.signalNumber);
            break;
        case Way::WaylandKilled:
            compositor->kill();
            break;
        case Way::PipeThenTerm:
            ::kill(window, SIGPIPE);
            std::this_thread::sleep_for(300ms);
            ASSERT_FALSE(run.window().waitForEnd(0ms)) << "SIGPIPE ended the window";
            wayOut = Clock::now();
            ::kill(window, SIGTERM);
            break;
    }
    const Outcome outcome = run.finish(wayOut);
    ASSERT_TRUE(outcome.status) << "the window did not end";
    EXPECT_TRUE(outcome.watchdogEnded) << "the watchdog is still running";
    if (xServer) {
        // Switched off and stored, yet the end was no success: the display went away.
        EXPECT_TRUE(WIFEXITED(*outcome.status) && WEXITSTATUS(*outcome.status) != 0);
    }
    if (wayland) {
        // A signal ends the program the orderly way; a lost compositor with Qt's _exit(1).
        const int expected = way.way == Way::WaylandSignal ? 0 : 1;
        EXPECT_TRUE(WIFEXITED(*outcome.status) && WEXITSTATUS(*outcome.status) == expected)
            << "wait status " << *outcome.status << "\n"
            << run.errors();
    }

    EXPECT_FALSE(outcome.record.badLine);
    const std::optional<OffAtTheEnd> off = switchedOffLast(outcome.record);
    ASSERT_TRUE(off);
    const auto tail = off->writes;

    // The longest pause inside them, for the table: how long the link's phases were is the
    // business of its timing tests and benchmarks, and a loaded machine may stretch one.
    std::chrono::nanoseconds longestPause{0};
    for (std::size_t i = 1; i < tail.size(); ++i) {
        longestPause = std::max(longestPause, tail[i].write.time - tail[i - 1].write.time);
    }

    const pid_t sender = off->sender;
    EXPECT_EQ(sender, way.windowActs ? outcome.window : outcome.watchdog);
    if (way.windowActs) {
        for (const port::RecordedWrite& write : outcome.record.writes) {
            ASSERT_NE(write.writer, outcome.watchdog) << "the watchdog wrote after an orderly end";
        }
    }
    const std::chrono::nanoseconds offEnd = tail.back().write.time;
    const std::chrono::nanoseconds afterGone = offEnd - sinceBoot(outcome.gone);
    EXPECT_LE(afterGone, kOffDeadline);

    EXPECT_EQ(std::filesystem::exists(run.settingsFile()), way.windowActs);
    EXPECT_EQ(std::filesystem::exists(run.recoveryFile()), unsaved);

    std::printf(
        "exit-table: %-8s %-19s off sent by %-8s last off byte %7.1f ms after the way "
        "out, %7.1f ms after the end, longest phase %5.1f ms; settings %s, recovery file %s\n",
        state, way.name, sender == outcome.window ? "window" : "watchdog",
        milliseconds(offEnd - sinceBoot(outcome.wayOut)), milliseconds(afterGone),
        milliseconds(longestPause),
        std::filesystem::exists(run.settingsFile()) ? "written" : "not written",
        std::filesystem::exists(run.recoveryFile()) ? "kept" : "none");
    std::error_code ignored;
    std::filesystem::remove_all(xFolder, ignored);
}

INSTANTIATE_TEST_SUITE_P(StatesAndWays, WindowExit,
                         ::testing::Combine(::testing::ValuesIn(kStates),
                                            ::testing::ValuesIn(kWays)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

// A session of jogging and an upload, closed with "Kilépés", recorded with the watchdog present
// and with it killed first, which the window tells and replaces: the board gets the same
// messages, all from the window.
TEST_F(ExitTest, WatchdogWritesNothingWhileTheWindowLives) {
    std::vector<std::vector<std::uint8_t>> bytes;
    for (const bool watchdogPresent : {true, false}) {
        WindowRun run("session");
        ASSERT_TRUE(run.ready()) << run.errors();
        if (!watchdogPresent) {
            ASSERT_TRUE(killWatchdogAndAwaitTheNext(run)) << "the killed watchdog was not replaced";
        }
        run.window().send("go");
        const Outcome outcome = run.finish(Clock::now());
        ASSERT_TRUE(outcome.status) << "the window did not end";
        ASSERT_TRUE(WIFEXITED(*outcome.status)) << run.errors();
        EXPECT_EQ(WEXITSTATUS(*outcome.status), 0);
        EXPECT_TRUE(outcome.watchdogEnded);
        for (const port::RecordedWrite& write : outcome.record.writes) {
            ASSERT_EQ(write.writer, outcome.window);
        }
        const trace::DecodedTrace decoded = retimed(outcome.record.writes, 0x378);
        EXPECT_GT(decoded.steps.size(), 10U) << "no jog in the session";
        ASSERT_EQ(decoded.messages.size(), 4U);
        EXPECT_TRUE(std::holds_alternative<trace::UploadMessage>(decoded.messages[0].content));
        bytes.emplace_back();
        for (const trace::LinkByte& byte : decoded.bytes) {
            bytes.back().push_back(byte.value);
        }
    }
    EXPECT_EQ(bytes[0], bytes[1]);
}

// Standard error a pipe that is full and never read, as a terminal held with Ctrl-S or a pager
// that stopped leaves it. The window has the death of its watchdog to tell there, and a signal
// comes a second later: the window ends the orderly way all the same, the board switched off
// last, by the window.
TEST_F(ExitTest, EndsOnASignalWhileNobodyReadsItsErrorOutput) {
    struct Pipe {
        int ends[2] = {-1, -1};
        ~Pipe() {
            for (const int end : ends) {
                ::close(end);
            }
        }
    } errorPipe;
    ASSERT_EQ(::pipe2(errorPipe.ends, O_CLOEXEC), 0);
    WindowRun run(
        "idle", {}, {}, std::nullopt, [] { return true; }, errorPipe.ends[1]);
    ASSERT_TRUE(run.ready());
    // Filled through an open file of the test's own, which may be non-blocking: the window's
    // stays blocking, as a terminal's is.
    const int filler = ::open(("/proc/self/fd/" + std::to_string(errorPipe.ends[1])).c_str(),
                              O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(filler, 0);
    std::size_t filled = 0;
    const std::string page(4096, 'f');
    for (const std::size_t size : {page.size(), std::size_t{1}}) {
        ssize_t written = 0;
        while ((written = ::write(filler, page.data(), size)) > 0) {
            filled += static_cast<std::size_t>(written);
        }
    }
    ::close(filler);

    ASSERT_TRUE(killWatchdogAndAwaitTheNext(run)) << "the killed watchdog was not replaced";
    std::this_thread::sleep_for(1s);
    const pid_t window = run.window().pid();
    const Clock::time_point wayOut = Clock::now();
    ::kill(window, SIGTERM);
    const std::optional<int> status = run.window().waitForEnd(10s);
    const Clock::duration ending = Clock::now() - wayOut;
    ASSERT_TRUE(status) << "the window did not end within 10 s of SIGTERM";
    std::printf(
        "error-output: stderr a full pipe (%zu bytes) nobody reads, the watchdog killed: "
        "the window ended %.1f ms after SIGTERM\n",
        filled, milliseconds(ending));
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;

    const Outcome outcome = run.finish(wayOut);
    EXPECT_TRUE(outcome.watchdogEnded) << "the watchdog is still running";
    EXPECT_FALSE(outcome.record.badLine);
    const std::optional<OffAtTheEnd> off = switchedOffLast(outcome.record);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->sender, window);
}

}  // namespace
}  // namespace quellar::exit_testing
