#pragma once

// Threads that keep the machine busy while the timing is measured.

#include <atomic>
#include <thread>
#include <vector>

namespace quellar::timing_check {

// N threads that spin at normal priority for as long as the object lives: a machine that is
// busy with other work, as a build or a second program makes it.
class BusyLoad {
  public:
    explicit BusyLoad(int threads);
    ~BusyLoad();
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;

  private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

}  // namespace quellar::timing_check
