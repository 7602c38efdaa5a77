#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "window/motor_setup/params_editor.h"
#include "window/widgets/spin_button.h"
#include "window_fixture.h"

using quellar::testing::Arrow;
using quellar::testing::WindowFixture;
using quellar::window::widgets::SpinButton;

namespace {

enum class Setting { StartUp, Vorel, TamaxOnSlowBase };

// Sets every axis to the same four counts, from code, as the setup-file reader does.
void setAllAxes(WindowFixture& window, const QList<int>& counts) {
    for (int i = 0; i < 12; ++i) {
        window.control<SpinButton>(QStringLiteral("FolLe_%1").arg(i))->setValue(counts[i / 3]);
    }
}

}  // namespace

Q_DECLARE_METATYPE(Setting)

class DerivedFiguresTest : public QObject {
    Q_OBJECT

  private slots:
    void captions_data();
    void captions();
    void placeholderForNoNumber_data();
    void placeholderForNoNumber();
    void t2TextRedrawsHoldCaptionsFromStoredPeriod();
    void sameT2TextRedrawsNothing();
};

// One row per edition and time base, and one of moved spins: the formulas are the core's, tested
// there; these prove that the window hands them its texts, its time base and its edition.
void DerivedFiguresTest::captions_data() {
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QList<int>>("counts");  // TF, T1, T2, T3
    QTest::addColumn<QString>("hold");
    QTest::addColumn<QString>("peak");
    QTest::addColumn<QString>("limit");

    QTest::newRow("after start-up")
        << Setting::StartUp << QList<int>{91, 244, 24, 24} << "631.313 Hz (50%)"
        << "333.000 S/s"
        << "124.192 S/s";
    QTest::newRow("Vorel") << Setting::Vorel << QList<int>{91, 244, 24, 24} << "208.333 Hz (50%)"
                           << "54.9450 S/s"
                           << "40.9836 S/s";
    QTest::newRow("Tamax on 100 us")
        << Setting::TamaxOnSlowBase << QList<int>{91, 244, 24, 24} << "208.333 Hz (50%)"
        << "109.890 S/s"
        << "40.9836 S/s";
    QTest::newRow("spins moved") << Setting::Vorel << QList<int>{3, 1, 10, 40} << "200 Hz (80%)"
                                 << "1666.66 S/s"
                                 << "10000 S/s";
}

void DerivedFiguresTest::captions() {
    QFETCH(Setting, setting);
    QFETCH(QList<int>, counts);
    QFETCH(QString, hold);
    QFETCH(QString, peak);
    QFETCH(QString, limit);

    WindowFixture window;
    if (setting == Setting::Vorel) {
        window.action("MBKVorel")->trigger();
    } else if (setting == Setting::TamaxOnSlowBase) {
        window.state().timeBase = 0.0001;
        window.lap().params().edition().ApplyTamax();
        window.lap().params().figures().RecomputeFigures();
    }
    setAllAxes(window, counts);

    for (const char* label : {"Xttarto", "Yttarto", "Zttarto"}) {
        QCOMPARE(window.textOf(label), hold);
    }
    for (int axis = 0; axis < 3; ++axis) {
        QCOMPARE(window.textOf(QStringLiteral("Csucsf_%1").arg(axis)), peak);
        QCOMPARE(window.textOf(QStringLiteral("Nhatar_%1").arg(axis)), limit);
    }
}

void DerivedFiguresTest::placeholderForNoNumber_data() {
    QTest::addColumn<bool>("vorel");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");

    for (const bool vorel : {false, true}) {
        const char* edition = vorel ? "Vorel" : "Tamax";
        QTest::addRow("%s, TF no number", edition) << vorel << QStringList{"TF_0"} << "abc"
                                                   << "Csucsf_0"
                                                   << "--- S/s";
        QTest::addRow("%s, TF zero", edition) << vorel << QStringList{"TF_0"} << "0"
                                              << "Csucsf_0"
                                              << "--- S/s";
    }
    QTest::newRow("T1 zero") << false << QStringList{"T1_3"} << "0"
                             << "Nhatar_0"
                             << "--- S/s";
    QTest::newRow("T2 and T3 no number") << false << QStringList{"T2_6", "T3_9"} << "?"
                                         << "Xttarto"
                                         << "--- Hz (---%)";
}

// Only a setup file can leave such a text in a value box; the figures then show a placeholder,
// and a click on the box's own spin button brings the box and its figures back.
void DerivedFiguresTest::placeholderForNoNumber() {
    QFETCH(bool, vorel);
    QFETCH(QStringList, boxes);
    QFETCH(QString, text);
    QFETCH(QString, label);
    QFETCH(QString, expected);

    WindowFixture window;
    if (vorel) {
        window.action("MBKVorel")->trigger();
    }
    const QString healthy = window.textOf(label);
    for (const QString& box : boxes) {
        window.control<QLineEdit>(box)->setText(text);
    }
    window.click("FolLe_4", Arrow::Up);
    QCOMPARE(window.textOf(label), expected);
    QCOMPARE(window.textOf("Csucsf_1"), vorel ? QString("54.9450 S/s") : QString("333.000 S/s"));

    window.action("MBTValtozo")->trigger();
    for (const QString& box : boxes) {
        const int index = box.section('_', 1).toInt();
        window.click(QStringLiteral("FolLe_%1").arg(index), Arrow::Up);
        window.click(QStringLiteral("FolLe_%1").arg(index), Arrow::Down);
    }
    QCOMPARE(window.textOf(label), healthy);
}

// A changed T2 text redraws the three hold captions with the stored hold periods and the T3
// texts as they stand, before anything is recomputed.
void DerivedFiguresTest::t2TextRedrawsHoldCaptionsFromStoredPeriod() {
    WindowFixture window;
    window.control<QLabel>("Zttarto")->setText("stale");
    window.control<QLineEdit>("T3_9")->setText("12");
    QCOMPARE(window.textOf("Xttarto"), QString("631.313 Hz (50%)"));

    window.control<QLineEdit>("T2_6")->setText("30");
    QCOMPARE(window.textOf("Xttarto"), QString("631.313 Hz (25%)"));
    QCOMPARE(window.textOf("Zttarto"), QString("631.313 Hz (50%)"));
    QVERIFY(!window.state().modified);
}

void DerivedFiguresTest::sameT2TextRedrawsNothing() {
    WindowFixture window;
    window.control<QLabel>("Xttarto")->setText("stale");
    window.control<QLineEdit>("T2_6")->setText("24");
    QCOMPARE(window.textOf("Xttarto"), QString("stale"));
}

QTEST_MAIN(DerivedFiguresTest)
#include "derived_figures_test.moc"
