// Waiting in a test for the board link's requests, which the session carries out on its worker.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <mutex>

#include "window/board_link/board_link.h"

namespace quellar::testing {

// Runs the event loop until every request of `board` has been carried out and its end taken
// in, as the window's own loop does; false if that takes longer than `limitMs`.
inline bool settle(window::board_link::BoardLink& board, int limitMs = 10000) {
    const QDeadlineTimer deadline(limitMs);
    while (board.requestsOut()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qWait(1);
    }
    QCoreApplication::processEvents();
    return true;
}

// The port and its recorder held for the test's look, once nobody else holds them: the board
// link's own hold only tries, as the window never waits.
inline std::unique_lock<std::mutex> holdPort(window::board_link::BoardLink& board) {
    for (;;) {
        if (std::unique_lock<std::mutex> held = board.holdPort(); held.owns_lock()) {
            return held;
        }
        QTest::qWait(1);
    }
}

}  // namespace quellar::testing
