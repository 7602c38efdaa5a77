/*
 * Builds the main window on fakes and drives it with simulated mouse and key input. The
 * constructor prepares the environment, creates the window, optionally runs its start-up and then
 * shows it. The other methods find controls by name or send events to them, and a lookup that
 * cannot go on ends the test process through `qFatal`.
 */
#include "window_fixture.h"

#include "board_settling.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "control_lookup.h"
#include "simulated_environment.h"
#include "window/widgets/spin_button.h"

namespace quellar::testing {

namespace {

// Enough rounds of the event loop for any number of repeats a test asks for.
constexpr int kMaxEventRounds = 10000;

// A point well inside one half of the button. At height 40 the quarter is 10, so Up gives y = 10
// and Down gives y = 40 - 1 - 10 = 29.
QPoint arrowPoint(const window::widgets::SpinButton* spin, Arrow arrow) {
    const int quarter = spin->height() / 4;
    return {spin->width() / 2, arrow == Arrow::Up ? quarter : spin->height() - 1 - quarter};
}

}  // namespace

WindowFixture::WindowFixture(Start start)
    : environment(simulatedEnvironment(dialogs, settings, clock, port)) {
    environment.executableFolder = QCoreApplication::applicationDirPath();
    m_lap = std::make_unique<window::shell::Lap>(environment);
    if (start == Start::Loaded) {
        m_lap->load();
        settle(m_lap->boardLink());
    }
    m_lap->show();
}

WindowFixture::~WindowFixture() = default;

QAction* WindowFixture::action(const QString& name) const {
    return controlNamed<QAction>(*m_lap, name);
}

QString WindowFixture::textOf(const QString& name) const {
    QWidget* found = controlNamed<QWidget>(*m_lap, name);
    if (auto* label = qobject_cast<QLabel*>(found)) {
        return label->text();
    }
    if (auto* box = qobject_cast<QLineEdit*>(found)) {
        return box->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(found)) {
        return button->text();
    }
    qFatal("%s shows no text", qPrintable(name));
}

void WindowFixture::click(window::widgets::SpinButton* spin, Arrow arrow) {
    QTest::mouseClick(spin, Qt::LeftButton, {}, arrowPoint(spin, arrow));
}

void WindowFixture::click(const QString& spinName, Arrow arrow) {
    click(control<window::widgets::SpinButton>(spinName), arrow);
}

// Counts steps through the control's own signal while the event loop runs. The result can exceed
// `steps`, since one round may deliver several, or fall short when the rounds run out.
int WindowFixture::hold(window::widgets::SpinButton* spin, Arrow arrow, int steps) {
    const int delay = spin->repeatDelay();
    const int interval = spin->repeatInterval();
    spin->setRepeatTiming(0, 0);
    int made = 0;
    const auto counter =
        QObject::connect(spin,
                         arrow == Arrow::Up ? &window::widgets::SpinButton::steppedUp
                                            : &window::widgets::SpinButton::steppedDown,
                         [&made] { ++made; });
    const QPoint where = arrowPoint(spin, arrow);
    QTest::mousePress(spin, Qt::LeftButton, {}, where);
    for (int round = 0; made < steps && round < kMaxEventRounds; ++round) {
        QCoreApplication::processEvents();
    }
    // Release comes before the disconnect, so a step signalled by the release is still counted.
    QTest::mouseRelease(spin, Qt::LeftButton, {}, where);
    QObject::disconnect(counter);
    // Puts the control's own timing back, so later clicks and holds meet it unchanged.
    spin->setRepeatTiming(delay, interval);
    return made;
}

void WindowFixture::pressKey(Qt::Key key) {
    QWidget* target = m_lap->focusWidget();
    if (target == nullptr) {
        qFatal("no control of the window has the focus");
    }
    QTest::keyClick(target, key);
}

}  // namespace quellar::testing
