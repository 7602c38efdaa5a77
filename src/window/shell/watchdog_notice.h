// What the operator is told of the watchdog: that it died and was replaced, or could not start.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::form {
struct Environment;
}  // namespace quellar::window::form

namespace quellar::window::shell {

// Each death of the watchdog, and a watchdog that could not be started, goes to the standard
// error and, while somebody is at the window, into one notice beside it: a notice still open
// when the watchdog dies again only gets the new count, so a storm of deaths never stacks boxes
// in front of the stop. Told from the window's own event loop, never inside a transfer.
class WatchdogNotice : public QObject {
    Q_OBJECT
  public:
    // `attended`: whether somebody can still answer a box (the window is not ending).
    WatchdogNotice(board_link::BoardLink& board, form::Environment& environment,
                   std::function<bool()> attended, QObject* parent = nullptr);

    // The name of the notice's box.
    static inline const QString kName = QStringLiteral("WatchdogNotice");

  private:
    void died(const QString& how, unsigned deaths, bool replaced);
    void unstartable();
    void tell(const QString& text);

    form::Environment& m_environment;
    std::function<bool()> m_attended;
};

}  // namespace quellar::window::shell
