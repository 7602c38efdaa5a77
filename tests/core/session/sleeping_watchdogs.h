// Watchdogs that are real child processes doing nothing (`sleep 30`, the pipe's read end as
// their input): what the keeper sees of a watchdog is its process and its pipe, and the test
// reads that pipe from the other end.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "core/session/watchdog_keeper.h"
#include "core/watchdog/watchdog_process.h"
#include "event_log.h"

extern char** environ;

namespace quellar::session::testing {

class SleepingWatchdogs {
  public:
    SleepingWatchdogs() = default;
    SleepingWatchdogs(const SleepingWatchdogs&) = delete;
    SleepingWatchdogs& operator=(const SleepingWatchdogs&) = delete;

    // Every child still ours is killed and reaped: the keeper reaps only the ones it saw die,
    // and it must have ended before this.
    ~SleepingWatchdogs() {
        for (const Child& child : m_children) {
            siginfo_t info{};
            if (::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT) ==
                0) {
                ::kill(child.pid, SIGKILL);
                ::waitpid(child.pid, nullptr, 0);
            }
            ::close(child.readEnd);
        }
    }

    WatchdogKeeper::Start start() {
        return [this] { return startOne(); };
    }
    // The starts from number `start` on (counted from 1) give a process that has not started.
    void failFrom(std::size_t start) {
        const std::lock_guard held(m_lock);
        m_failingFrom = start;
    }

    // Calls of Start, failed ones included.
    std::size_t starts() const {
        const std::lock_guard held(m_lock);
        return m_starts;
    }
    // Children started, in order.
    std::size_t children() const {
        const std::lock_guard held(m_lock);
        return m_children.size();
    }
    pid_t pid(std::size_t child) const {
        const std::lock_guard held(m_lock);
        return m_children.at(child).pid;
    }

    // What the pipe to `child` carries, waited for until it is `count` bytes or kPatience ran
    // out.
    std::string read(std::size_t child, std::size_t count) const {
        const int end = readEnd(child);
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd readable{end, POLLIN, 0};
            ::poll(&readable, 1, 100);
            got += drained(end);
        }
        return got;
    }
    // What the pipe to `child` holds now, without waiting.
    std::string readNow(std::size_t child) const { return drained(readEnd(child)); }

  private:
    struct Child {
        pid_t pid;
        int readEnd;
    };

    static std::string drained(int end) {
        std::string got;
        std::array<char, 512> buffer{};
        for (ssize_t n = 0; (n = ::read(end, buffer.data(), buffer.size())) > 0;) {
            got.append(buffer.data(), static_cast<std::size_t>(n));
        }
        return got;
    }

    int readEnd(std::size_t child) const {
        const std::lock_guard held(m_lock);
        return m_children.at(child).readEnd;
    }

    watchdog::WatchdogProcess startOne() {
        const std::lock_guard held(m_lock);
        ++m_starts;
        if (m_failingFrom != 0 && m_starts >= m_failingFrom) {
            return {};
        }
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return {};
        }
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
        std::string name = "sleep";
        std::string seconds = "30";
        std::array<char*, 3> argv{name.data(), seconds.data(), nullptr};
        pid_t pid = -1;
        const int failed =
            ::posix_spawnp(&pid, name.c_str(), &actions, nullptr, argv.data(), environ);
        ::posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            ::close(ends[0]);
            ::close(ends[1]);
            return {};
        }
        m_children.push_back({pid, ends[0]});
        return {pid, ends[1]};
    }

    mutable std::mutex m_lock;
    std::vector<Child> m_children;
    std::size_t m_starts = 0;
    std::size_t m_failingFrom = 0;
};

}  // namespace quellar::session::testing
