#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "core/port/simulated_port.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "memory_settings_store.h"
#include "simulated_environment.h"
#include "window/shell/lap.h"

// The window opens in the middle of the screen's free area, also where no window manager places
// it (the offscreen platform has none).
class WindowPlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void windowOpensCentredOnItsScreen();
};

void WindowPlacementTest::windowOpensCentredOnItsScreen() {
    quellar::testing::FakeDialogs dialogs;
    quellar::testing::MemorySettingsStore settings;
    quellar::timing::FakeClock clock;
    quellar::port::SimulatedPort port;
    quellar::window::form::Environment environment =
        quellar::testing::simulatedEnvironment(dialogs, settings, clock, port);
    quellar::window::shell::Lap lap(environment);
    lap.load();
    // Placed for its real size before it is first shown, and left there.
    const QPoint placed = lap.pos();
    lap.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lap));
    QCOMPARE(lap.pos(), placed);

    const QRect free = lap.screen()->availableGeometry();
    const QRect frame = lap.frameGeometry();
    QVERIFY(free.contains(frame));
    // Off by no more than half the frame, whose size no one knows before the first show, and
    // by the rounding of an odd size.
    const QSize border = frame.size() - lap.size();
    const QPoint offCentre = frame.center() - free.center();
    QVERIFY2(
        std::abs(offCentre.x()) <= border.width() / 2 + 1 &&
            std::abs(offCentre.y()) <= border.height() / 2 + 1,
        qPrintable(QStringLiteral("%1, %2 from the centre").arg(offCentre.x()).arg(offCentre.y())));
}

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
