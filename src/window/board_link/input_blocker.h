#pragma once

#include <QObject>

namespace quellar::window::board_link {

// Keeps the operator's input away from the whole application while it lives, and lets
// everything else through, so the window keeps its look and still repaints. Clicks, keys and
// close requests that arrive meanwhile are dropped, not delivered afterwards: on leaving, the
// input the event loop held back is taken in and swallowed as well.
class InputBlocker : public QObject {
  public:
    InputBlocker();
    ~InputBlocker() override;
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace quellar::window::board_link
