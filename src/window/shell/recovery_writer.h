#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "window/shell/recovery_file.h"

namespace quellar::window::shell {

// Writes recovery copies on a thread of its own, so that a disk that answers slowly or not at
// all (a hung network home, a dying medium) never holds the window: the window hands over the
// newest set and goes on; a set handed over while a write is under way replaces the one still
// waiting, so only the newest is written. What each write did comes back through `done`, which
// is called on the writer's thread.
class RecoveryWriter {
  public:
    RecoveryWriter(QString own, QStringList fallbacks,
                   std::function<void(const std::string& bytes, const KeptCopy& kept)> done);
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Hands over the bytes of the newest set; empty bytes remove the copies instead.
    void write(std::string bytes);
    // Waits until nothing is being written or waits to be, at most `limit`; false when the
    // writer is still at work then (the disk does not answer). Nothing is written after it.
    bool stop(std::chrono::milliseconds limit);

  private:
    void run();

    const QString m_own;
    const QStringList m_fallbacks;
    std::function<void(const std::string&, const KeptCopy&)> m_done;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::string> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace quellar::window::shell
