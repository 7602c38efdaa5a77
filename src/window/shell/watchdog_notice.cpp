/*
 * Turns the two watchdog signals of the board link into one text each, which tell() sends to the
 * error output and, if somebody is there to read it, to a notice. Both kinds share one notice
 * name.
 */
#include "window/shell/watchdog_notice.h"

#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/texts.h"

namespace quellar::window::shell {

namespace {

const char* const kRestarted = QT_TRANSLATE_NOOP(
    "Quellar",
    "A Quellar őrfolyamata váratlanul leállt (%1); a program újat indított, amely a program "
    "halála esetén kikapcsolja a tekercseket.");
const char* const kNotRestarted = QT_TRANSLATE_NOOP(
    "Quellar",
    "A Quellar őrfolyamata váratlanul leállt (%1), és újat nem sikerült indítani: ha a program "
    "most leállna, a tekercsek bekapcsolva maradhatnak.");
const char* const kDeaths =
    QT_TRANSLATE_NOOP("Quellar", "Az őrfolyamat ebben a futásban már %1 alkalommal állt le.");
const char* const kUnstartable = QT_TRANSLATE_NOOP(
    "Quellar",
    "A Quellar őrfolyamata nem indítható: ha a program most leállna, a tekercsek bekapcsolva "
    "maradhatnak. A program ettől még működik.");

}  // namespace

WatchdogNotice::WatchdogNotice(board_link::BoardLink& board, form::Environment& environment,
                               std::function<bool()> attended, QObject* parent)
    : QObject(parent), m_environment(environment), m_attended(std::move(attended)) {
    // `attended` is kept as a function and asked at each message, since the answer can change
    // while the program runs.
    connect(&board, &board_link::BoardLink::watchdogDied, this, &WatchdogNotice::died);
    connect(&board, &board_link::BoardLink::watchdogUnstartable, this,
            &WatchdogNotice::unstartable);
}

void WatchdogNotice::died(const QString& how, unsigned deaths, bool replaced) {
    QString text = form::Texts::tr(replaced ? kRestarted : kNotRestarted).arg(how);
    // The first death gets no count. With deaths = 3 and replaced = true the text is kRestarted, a
    // line break, then kDeaths with 3. Each part is filled in before they are joined, because both
    // use %1 and a single arg() on the joined text would put `how` in both places.
    if (deaths > 1) {
        text += QStringLiteral("\r\n") + form::Texts::tr(kDeaths).arg(deaths);
    }
    tell(text);
}

void WatchdogNotice::unstartable() {
    tell(form::Texts::tr(kUnstartable));
}

void WatchdogNotice::tell(const QString& text) {
    // Printed first and whether or not anybody is at the window, so the message is not lost when
    // no notice is shown.
    if (m_environment.printError) {
        m_environment.printError(text);
    }
    // An empty `attended` counts as nobody there.
    if (m_attended && m_attended()) {
        m_environment.dialogs.notice(kName, {.icon = form::MessageIcon::Exclamation,
                                             .buttons = form::MessageButtons::Ok,
                                             .title = form::kApplicationTitle,
                                             .text = text});
    }
}

}  // namespace quellar::window::shell
