/*
 * Starts a program under fork and exec, talks to it line by line over two pipes, and reads /proc
 * to learn about processes it did not start. Output read from the pipe gathers in m_pending, from
 * which nextLine cuts whole lines and waitForLine searches. The wait status can be collected only
 * once, so waitForEnd keeps it in m_status, and the destructor looks there before it kills. Waits
 * poll against a steady-clock deadline, so a change of the system time neither shortens nor
 * stretches them.
 */
#include "window_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "spawn_arguments.h"

namespace quellar::exit_testing {

namespace {

using quellar::testing::mergedEnvironment;
using quellar::testing::pointers;

using Clock = std::chrono::steady_clock;

}  // namespace

bool runs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return false;
    }
    // The name in parentheses may itself hold blanks and parentheses, so the state is looked for
    // behind the last one: in "7 (my (x) app) S 1" it is the S, two places after the final ')'.
    const std::size_t nameEnd = line.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] != 'Z';
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& environment,
                           const std::string& errorFile)
    : ChildProcess(argv, environment, errorFile, [] { return true; }) {}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& environment,
                           const std::string& errorFile, const std::function<bool()>& beforeExec) {
    int input[2];
    int output[2];
    // On failure m_pid stays -1, which tells the destructor that there is no process to kill.
    // O_CLOEXEC keeps the pipe ends out of the program started; the copies that dup2 makes lack
    // the flag, so its standard input and output survive the exec.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
        return;
    }
    std::vector<std::string> args = argv;
    std::vector<std::string> env = mergedEnvironment(environment);
    std::vector<char*> argPointers = pointers(args);
    std::vector<char*> envPointers = pointers(env);
    m_pid = ::fork();
    if (m_pid == 0) {
        // A session of its own, like a program started from a desktop or a login: what is
        // aimed at that session or group reaches nothing of the test.
        ::setsid();
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        // Opened before beforeExec runs, so the path still means the test's file even if the hook
        // then mounts something over its folder.
        const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(error, STDERR_FILENO);
        // _exit leaves without the exit handlers and unflushed streams copied from the test.
        // Status 126 means the hook refused, 127 that execve failed.
        if (!beforeExec()) {
            ::_exit(126);
        }
        ::execve(argPointers[0], argPointers.data(), envPointers.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    // The child's ends are closed on this side by now: with output[1] still open here, reading
    // would never come to the end of the output.
    m_input = input[1];
    m_output = output[0];
}

ChildProcess::~ChildProcess() {
    // Without the test for a positive pid, kill with -1 would signal every process the user may
    // reach. A collected child is left alone, as its pid may belong to another process by then.
    if (m_pid > 0 && !m_status) {
        ::kill(m_pid, SIGKILL);
        waitForEnd(std::chrono::seconds(5));
    }
    ::close(m_input);
    ::close(m_output);
}

std::optional<std::string> ChildProcess::nextLine(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    for (;;) {
        // Looked for before the clock, so a line already buffered is returned even when the limit
        // is zero or negative. From "box none\ncap" it returns "box none" and leaves "cap" for the
        // next call.
        if (const std::size_t newline = m_pending.find('\n'); newline != std::string::npos) {
            std::string line = m_pending.substr(0, newline);
            m_pending.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd ready{m_output, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char buffer[256];
        const ssize_t count = ::read(m_output, buffer, sizeof buffer);
        // End of output or a read error; a last line without its newline stays in m_pending and is
        // not returned.
        if (count <= 0) {
            return std::nullopt;
        }
        m_pending.append(buffer, static_cast<std::size_t>(count));
    }
}

bool ChildProcess::waitForLine(const std::string& line, std::chrono::milliseconds limit) {
    // One deadline covers all the lines read. Lines that do not match are dropped, so a later
    // nextLine continues behind the match.
    const auto end = Clock::now() + limit;
    while (const auto got = nextLine(
               std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()))) {
        if (*got == line) {
            return true;
        }
    }
    return false;
}

void ChildProcess::send(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t written = ::write(m_input, text.data(), text.size());
}

std::optional<int> ChildProcess::waitForEnd(std::chrono::milliseconds limit) {
    if (m_status) {
        return m_status;
    }
    const auto end = Clock::now() + limit;
    do {
        int status = 0;
        // WNOHANG gives 0 while the child runs. The status is kept raw: an exit with 2 arrives as
        // 512 and needs WIFEXITED and WEXITSTATUS.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_status = status;
            return m_status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (Clock::now() < end);
    return std::nullopt;
}

bool waitForProcess(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    do {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        // ECHILD means that the process is no child of the test, so /proc decides. A child is
        // collected here and its status dropped; for a ChildProcess still in use, call waitForEnd
        // instead.
        if (ended == pid || (ended < 0 && errno == ECHILD && !runs(pid))) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (Clock::now() < end);
    return false;
}

std::vector<pid_t> childrenOf(pid_t pid) {
    // The kernel lists a child under the thread that forked it; the main thread's first.
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::vector<std::filesystem::path> threads{tasks / std::to_string(pid)};
    std::error_code error;
    // The error code keeps a process that has just ended from throwing: the loop stops, and files
    // that cannot be opened add no children.
    for (std::filesystem::directory_iterator entry(tasks, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path() != threads.front()) {
            threads.push_back(entry->path());
        }
    }
    std::vector<pid_t> children;
    for (const std::filesystem::path& thread : threads) {
        std::ifstream in(thread / "children");
        pid_t child = 0;
        while (in >> child) {
            children.push_back(child);
        }
    }
    return children;
}

std::vector<pid_t> sessionMembers(pid_t session) {
    std::vector<pid_t> members;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Only names made of digits are processes, which also keeps stol from throwing on entries
        // such as "self".
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        // A process that ended since the listing gives -1 and is left out. For a ChildProcess the
        // session number is its own pid, because of setsid.
        if (::getsid(pid) == session) {
            members.push_back(pid);
        }
    }
    return members;
}

}  // namespace quellar::exit_testing
