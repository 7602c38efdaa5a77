#pragma once

// Lines for the error output, written by a thread of their own so that whoever tells never waits.

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace quellar::files {

// The error output of a program whose thread must not stop: a terminal held with Ctrl-S or a
// pager that stopped reading leaves a pipe or a tty that takes nothing, and a write(2) there
// waits for as long as that lasts. write() only queues the line; a thread of the writer's own
// writes the queue out in order. What does not fit in the queue is dropped and counted, and once
// the output takes lines again the count is told in a line of its own, in the place of the lines
// it stands for. The descriptor stays as the caller got it: O_NONBLOCK would be set on the open
// file that the shell and the other programs on the terminal share.
class ErrorWriter {
  public:
    // The line that tells how many lines were dropped, without its line end. Called under the
    // writer's lock by the thread whose line did not fit, so it sees the language that thread
    // sees; it must not write to this writer.
    using DroppedNotice = std::function<std::string(std::size_t dropped)>;

    // How much the queue holds: about a screenful of notices many times over, yet little memory.
    static constexpr std::size_t kQueueBytes = 64 * 1024;
    static constexpr std::size_t kQueueLines = 1024;
    // How long the end of the process gives the queue to go out.
    static constexpr std::chrono::milliseconds kFinishPatience{1000};

    explicit ErrorWriter(DroppedNotice droppedNotice, int descriptor = STDERR_FILENO,
                         std::size_t queueBytes = kQueueBytes);
    // Gives the queue kFinishPatience to go out. A thread still held in write(2) then is let go:
    // it ends when its write returns, or with the process.
    ~ErrorWriter();
    ErrorWriter(const ErrorWriter&) = delete;
    ErrorWriter& operator=(const ErrorWriter&) = delete;

    // Queues `line`, to which the line end is added, and returns at once. From any thread.
    void write(std::string line);
    // Waits until every line queued so far, and the count of the dropped ones, has been written
    // or refused by the descriptor, but no longer than `patience`; false when that ran out.
    bool finish(std::chrono::milliseconds patience);
    // How many lines were dropped since the start.
    std::size_t dropped() const;

  private:
    struct State;

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

}  // namespace quellar::files
