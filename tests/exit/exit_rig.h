// What the exit tests share: a real window on a record of its own, and what the record shows.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/board/messages.h"
#include "core/port/port_record.h"
#include "core/trace/decoder.h"
#include "retimed_writes.h"
#include "window_process.h"

namespace quellar::exit_testing {

using Clock = std::chrono::steady_clock;

inline constexpr auto kStartLimit = std::chrono::seconds(20);
inline constexpr auto kEndLimit = std::chrono::seconds(5);

// 9 bytes of 8 bits of 3 writes.
inline constexpr std::size_t kOffWrites = 9 * 8 * 3;

inline std::filesystem::path freshFolder() {
    // On a memory file system where there is one, so a write to the record never waits for a
    // disk and stretches a link phase.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quellar-exit-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary folder";
    }
    return pattern;
}

inline std::chrono::nanoseconds sinceBoot(Clock::time_point point) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(point.time_since_epoch());
}

inline double milliseconds(std::chrono::nanoseconds length) {
    return std::chrono::duration<double, std::milli>(length).count();
}

struct Outcome {
    port::PortRecord record;
    pid_t window = 0;
    pid_t watchdog = 0;
    Clock::time_point wayOut;
    Clock::time_point gone;
    std::optional<int> status;
    bool watchdogEnded = false;
};

// Where the window runs: on no display, on an X server or on a Wayland compositor.
struct Display {
    std::string platform = "offscreen";
    std::string address;  // DISPLAY or WAYLAND_DISPLAY
};

class WindowRun {
  public:
    // A window in a fresh folder of its own, on the record `sharedRecord` when given (a second
    // copy beside another), else on a record of its own; `beforeExec` as ChildProcess takes it;
    // `extra` is set in its environment on top of the rest. Its standard error is the file that
    // errors() reads, or the descriptor `errorOutput` of the test when given.
    WindowRun(
        const std::string& state, const Display& display = {},
        const std::vector<std::string>& arguments = {},
        const std::optional<std::filesystem::path>& sharedRecord = std::nullopt,
        const std::function<bool()>& beforeExec = [] { return true; },
        std::optional<int> errorOutput = std::nullopt,
        const std::map<std::string, std::string>& extra = {})
        : m_folder(freshFolder()),
          m_record(sharedRecord.value_or(m_folder / "port.rec")),
          m_platform(display.platform) {
        std::filesystem::create_directories(m_folder / "run");
        ::chmod((m_folder / "run").c_str(), 0700);
        std::string asan = "verify_asan_link_order=0";
        if (const char* options = std::getenv("ASAN_OPTIONS")) {
            asan = std::string(options) + ":" + asan;
        }
        std::map<std::string, std::string> environment{
            {"XDG_CONFIG_HOME", (m_folder / "config").string()},
            {"HOME", (m_folder / "home").string()},
            {"XDG_RUNTIME_DIR", (m_folder / "run").string()},
            {"LD_PRELOAD", QUELLAR_DRIVER_PATH},
            {"QUELLAR_TEST_STATE", state},
            {"ASAN_OPTIONS", asan},
            {"QT_QPA_PLATFORM", display.platform},
            // The texts looked for are Hungarian, the form's own: the locale names no language.
            {"LANGUAGE", ""},
            {"LC_ALL", ""},
            {"LC_MESSAGES", ""},
            {"LANG", "C"},
        };
        for (const auto& [name, value] : extra) {
            environment[name] = value;
        }
        if (display.platform == "xcb") {
            environment["DISPLAY"] = display.address;
        } else if (display.platform == "wayland") {
            environment["WAYLAND_DISPLAY"] = display.address;
        }
        std::vector<std::string> argv{QUELLAR_PATH, "--port", "record:" + record().string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        m_window = std::make_unique<ChildProcess>(
            argv, environment, (m_folder / "window.err").string(), [beforeExec, errorOutput] {
                return (!errorOutput || ::dup2(*errorOutput, STDERR_FILENO) == STDERR_FILENO) &&
                       beforeExec();
            });
    }
    ~WindowRun() {
        m_window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The window is shown on the platform asked for (a window the display has exposed, not
    // one merely made visible) and in its state.
    bool shownInItsState() {
        return m_window->nextLine(kStartLimit) == "shown " + m_platform &&
               m_window->waitForLine("ready", kStartLimit);
    }
    // The same, and its watchdog is there.
    bool ready() { return shownInItsState() && refreshWatchdog() != 0; }
    // The window's watchdog as it is now (a replaced one is another process), or 0.
    pid_t refreshWatchdog() {
        const std::vector<pid_t> children = childrenOf(m_window->pid());
        m_watchdog = children.empty() ? 0 : children.front();
        return m_watchdog;
    }

    ChildProcess& window() { return *m_window; }
    pid_t watchdog() const { return m_watchdog; }
    std::filesystem::path record() const { return m_record; }
    std::filesystem::path settingsFile() const { return m_folder / "config/quellar/quellar.ini"; }
    std::filesystem::path recoveryFile() const {
        return m_folder / "config/quellar/quellar-recovery.pwm";
    }
    std::string errors() const {
        std::ifstream in(m_folder / "window.err");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Waits for the window's end and then its watchdog's.
    Outcome finish(Clock::time_point wayOut) {
        Outcome outcome;
        outcome.wayOut = wayOut;
        outcome.window = m_window->pid();
        outcome.watchdog = m_watchdog;
        outcome.status = m_window->waitForEnd(kEndLimit);
        outcome.gone = Clock::now();
        outcome.watchdogEnded = waitForProcess(m_watchdog, kEndLimit);
        std::ifstream in(record());
        outcome.record = port::readPortRecord(in);
        return outcome;
    }

  private:
    std::filesystem::path m_folder;
    std::filesystem::path m_record;
    std::string m_platform;
    std::unique_ptr<ChildProcess> m_window;
    pid_t m_watchdog = 0;
};

// What the board receives from writes, each write taken as one phase: what was written, not
// when.
inline trace::DecodedTrace retimed(std::span<const port::RecordedWrite> recorded,
                                   std::uint32_t base) {
    std::vector<port::PortWrite> writes;
    for (const port::RecordedWrite& write : recorded) {
        writes.push_back(write.write);
    }
    return trace::decodeTrace(quellar::testing::retimed(writes), base,
                              board::pinMap(board::BoardRevision::V40));
}

// The three coil-off commands at the end of a record: the writes they took and who wrote them.
struct OffAtTheEnd {
    std::span<const port::RecordedWrite> writes;
    pid_t sender = 0;
};

// The record's last writes at `base` if the board reads them as the off of every axis, one
// after the other, all written by one process; none, with the reason added as a failure, if not.
inline std::optional<OffAtTheEnd> switchedOffLast(const port::PortRecord& record,
                                                  std::uint32_t base = 0x378) {
    if (record.writes.size() < kOffWrites) {
        ADD_FAILURE() << "only " << record.writes.size() << " writes on the record";
        return std::nullopt;
    }
    const auto tail = std::span(record.writes).last(kOffWrites);
    const trace::DecodedTrace received = retimed(tail, base);
    std::vector<std::uint8_t> bytes;
    for (const trace::LinkByte& byte : received.bytes) {
        bytes.push_back(byte.value);
    }
    if (!std::ranges::equal(bytes, board::shutdownCommands())) {
        ADD_FAILURE() << "the last bytes are " << ::testing::PrintToString(bytes)
                      << ", not the off";
        return std::nullopt;
    }
    if (received.messages.size() != 3) {
        ADD_FAILURE() << received.messages.size() << " messages in the last writes";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* coil = std::get_if<trace::CoilMessage>(&received.messages[i].content);
        if (coil == nullptr ||
            !(*coil == trace::CoilMessage{static_cast<board::Axis>(i), board::Coil::Off})) {
            ADD_FAILURE() << "message " << i << " is not the off of its axis";
            return std::nullopt;
        }
    }
    const pid_t sender = tail.front().writer;
    for (const port::RecordedWrite& write : tail) {
        if (write.writer != sender) {
            ADD_FAILURE() << "the off written by " << sender << " and " << write.writer;
            return std::nullopt;
        }
    }
    return OffAtTheEnd{tail, sender};
}

}  // namespace quellar::exit_testing
