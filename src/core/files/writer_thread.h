#pragma once

// Bytes written to a descriptor on a thread of their own, so that whoever makes them never waits
// for the file.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace quellar::files {

// For a file that a stalled disk, a hung network mount or a reader that stopped reading a pipe
// may hold up for as long as it likes: the maker hands the bytes over and goes on, and the
// writer's thread does the write(2)s. At most `bound` bytes wait; bytes that would go beyond are
// refused and nothing is taken after them, so that the file may lack its end but never has a gap.
class WriterThread {
  public:
    // Writes to a duplicate of `fd`, which stays the caller's. The writer's thread closes the
    // duplicate once everything is written, so that a network file's flush at the close, and
    // the failure of a write it reports, come within finish().
    WriterThread(int fd, std::size_t bound);
    // Without finish() whatever still waits is dropped. A thread that the file holds up in a
    // write is left to it, and ends when the write returns.
    ~WriterThread();
    WriterThread(const WriterThread&) = delete;
    WriterThread& operator=(const WriterThread&) = delete;

    // Takes `bytes` to be written after those taken before, without waiting for the file: false,
    // and nothing taken, once a write has failed, bytes were refused or finish() was called, and
    // when these would exceed the bound (which refuses them).
    bool hand(std::string bytes);
    // Waits until everything taken is written and the duplicate closed, for as long as the file
    // makes progress: false when bytes were refused, a write or the close failed, or nothing
    // moved for `patience`, counted from the call at the earliest. Nothing more is written after
    // that.
    bool finish(std::chrono::milliseconds patience);

  private:
    struct Shared;

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

}  // namespace quellar::files
