#pragma once

// Who waits in the kernel for the ppdev port this program holds, and what the operator is told
// when that holds the program's writes up.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quellar::port {

// What /proc shows of the machine's processes, behind a seam of its own so that a test lays out
// the processes it needs, other users' among them.
class ProcessFiles {
  public:
    virtual ~ProcessFiles() = default;
    // The entry names of a folder of /proc ("/proc", "/proc/42/fd", "/proc/42/task"); nothing
    // when this user may not look into it (a process of another user) or it is gone.
    virtual std::optional<std::vector<std::string>> list(const std::string& path) = 0;
    // What a link of /proc names (a descriptor's file), or nothing.
    virtual std::optional<std::string> link(const std::string& path) = 0;
    // The content of a file of /proc, or nothing when it cannot be read.
    virtual std::optional<std::string> read(const std::string& path) = 0;
};

// The system's /proc, below `root` where a test lays out a tree of its own.
class RealProcessFiles final : public ProcessFiles {
  public:
    explicit RealProcessFiles(std::string root = {}) : m_root(std::move(root)) {}

    std::optional<std::vector<std::string>> list(const std::string& path) override;
    std::optional<std::string> link(const std::string& path) override;
    std::optional<std::string> read(const std::string& path) override;

  private:
    std::string m_root;
};

struct PortWaiters {
    // "NAME (PID)" of each program that waits, by process id.
    std::vector<std::string> names;
    // Some processes belong to other users, whose open files this user may not see.
    bool othersHidden = false;

    bool operator==(const PortWaiters&) const = default;
};

// The processes other than `ownProcess` that have the ppdev `device` open ("/dev/parport0") and
// wait to claim it: a thread of theirs is in the PPCLAIM ioctl on it (/proc/PID/task/TID/
// syscall) or asleep in the parport claim (its wchan), or neither can be seen. ppdev holds one
// lock over every ioctl of every port while a claim waits for its port, so such a claim holds
// up every other program's writes until it ends. Nobody for an empty device: only ppdev works so.
PortWaiters portWaiters(ProcessFiles& files, const std::string& device, int ownProcess);

// The operator's notice of a port write that has not returned for longer than the board's
// message gap: who waits (else a program of another user, else that nobody can be seen), that
// the board did not get the message whole, and what to do.
std::string stallNotice(const PortWaiters& waiters);
// The same in a few words, for a status line while the transfer stands.
std::string stallStatus(const PortWaiters& waiters);

}  // namespace quellar::port
