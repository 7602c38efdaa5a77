#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quellar::exit_testing {

// A process of the test's own, started with fork and exec in a session of its own: standard
// input and output are pipes to the test, standard error goes to a file, and it dumps no core.
class ChildProcess {
  public:
    ChildProcess(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& environment,
                 const std::string& errorFile);
    // The same with `beforeExec` run in the child between fork and exec (limits, mounts of a
    // namespace of its own); it returns false to end the child with status 126.
    ChildProcess(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& environment,
                 const std::string& errorFile, const std::function<bool()>& beforeExec);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // The next line on its standard output; none at its end or after `limit`.
    std::optional<std::string> nextLine(std::chrono::milliseconds limit);
    // Waits for `line`; false at the end of the output or after `limit`.
    bool waitForLine(const std::string& line, std::chrono::milliseconds limit);
    void send(const std::string& line);
    // The wait status once it has ended, none if it is still running after `limit`.
    std::optional<int> waitForEnd(std::chrono::milliseconds limit);

  private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_pending;
    std::optional<int> m_status;
};

// Neither gone nor a zombie that its parent has not collected yet.
bool runs(pid_t pid);

// Waits for a process to end: a child of the test (an orphan comes to the test as its
// subreaper) is collected, another one counts as ended once gone or a zombie. False if it is
// still running after `limit`.
bool waitForProcess(pid_t pid, std::chrono::milliseconds limit);

// The children that `pid` has started from any of its threads, from /proc; those of its main
// thread first.
std::vector<pid_t> childrenOf(pid_t pid);

// Every process of the session `session`, from /proc.
std::vector<pid_t> sessionMembers(pid_t session);

}  // namespace quellar::exit_testing
