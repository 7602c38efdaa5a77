/*
 * Checks what the setup form shows before and after the start-up code has run, and that neither
 * typing into the value boxes nor the full-step check boxes disturb it. WindowFixture brings the
 * window through start-up by default; Start::DesignState stops before that. The table of design
 * values drives the tests of the value grid, and the figure labels are checked against texts that
 * follow from those values and the 33 us time base. Each test builds a window of its own, so no
 * state passes from one to the next.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "window/form/line_shape.h"
#include "window/widgets/spin_button.h"
#include "window_fixture.h"

using quellar::testing::WindowFixture;
using quellar::window::form::LineShape;
using quellar::window::widgets::SpinButton;

namespace {

// One row of the value grid: the object names of a box and of its spin button, and the text the
// box shows after start-up. The spin button must hold the same number.
struct DesignValue {
    const char* box;
    const char* spin;
    const char* text;
};

// Three axes for each of TF, T1, T2 and T3. The index runs through all twelve, so box and spin
// button share their number: T2_7 belongs to FolLe_7, and T2 and T3 of one axis lie three apart.
const DesignValue kDesignValues[] = {
    {"TF_0", "FolLe_0", "91"},  {"TF_1", "FolLe_1", "91"},   {"TF_2", "FolLe_2", "91"},
    {"T1_3", "FolLe_3", "244"}, {"T1_4", "FolLe_4", "244"},  {"T1_5", "FolLe_5", "244"},
    {"T2_6", "FolLe_6", "24"},  {"T2_7", "FolLe_7", "24"},   {"T2_8", "FolLe_8", "24"},
    {"T3_9", "FolLe_9", "24"},  {"T3_10", "FolLe_10", "24"}, {"T3_11", "FolLe_11", "24"},
};

const char* const kFigureLabels[] = {"Csucsf_0", "Csucsf_1", "Csucsf_2", "Nhatar_0", "Nhatar_1",
                                     "Nhatar_2", "Xttarto",  "Yttarto",  "Zttarto"};

}  // namespace

class MotorSetupStartupTest : public QObject {
    Q_OBJECT

  private slots:
    void designStateBeforeStartUp();
    void valueGridAfterStartUp();
    void figuresAfterStartUp();
    void editionAfterStartUp();
    void otherControlsAfterStartUp();
    void valueBoxesTakeNoTyping();
    void fullStepSwitchChangesNoFigure();
};

// What the form holds before any code has run: the Vorel look and placeholder captions.
void MotorSetupStartupTest::designStateBeforeStartUp() {
    WindowFixture window(WindowFixture::Start::DesignState);
    QVERIFY(window.action("MBKVorel")->isChecked());
    QVERIFY(!window.action("MBKTamax")->isChecked());
    QVERIFY(!window.control<QPushButton>("Letolt")->isEnabled());
    QCOMPARE(window.textOf("lepes"), QString(" Vorel Firmware: egészlépés "));
    QCOMPARE(window.textOf("Cim"), QString("Gerjesztés: Hibrid PWM (10 kHz)"));
    // The six entries are there from the design, but none is chosen until start-up selects the
    // first.
    QCOMPARE(window.control<QComboBox>("Funkcio")->currentIndex(), -1);
    QCOMPARE(window.control<QComboBox>("Funkcio")->count(), 6);
    QCOMPARE(window.textOf("Csucsf_0"), QString("Csucsf"));
    QCOMPARE(window.textOf("Nhatar_2"), QString("Nhatar"));
    QCOMPARE(window.textOf("Yttarto"), QString("Label7"));
    QCOMPARE(window.textOf("Verz"), QString("???"));
    for (const char* line : {"LineVorel1", "LineVorel2", "LineVorel3"}) {
        // The name goes along as the message, since the failing line number alone would not tell
        // which pass of the loop it was.
        QVERIFY2(window.control<LineShape>(line)->isVisible(), line);
    }
    for (const char* line : {"LineTamax1", "LineTamax2"}) {
        QVERIFY2(!window.control<LineShape>(line)->isVisible(), line);
    }
}

void MotorSetupStartupTest::valueGridAfterStartUp() {
    WindowFixture window;
    for (const DesignValue& value : kDesignValues) {
        const auto* box = window.control<QLineEdit>(value.box);
        const auto* spin = window.control<SpinButton>(value.spin);
        QCOMPARE(box->text(), QString(value.text));
        QCOMPARE(spin->value(), QString(value.text).toInt());
        // The limit and coupling tests count on this range: a value stops at 1 and at 255, and an
        // arrow moves it by one.
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 255);
        QCOMPARE(spin->singleStep(), 1);
        QVERIFY(box->isReadOnly());
        // In a line edit the palette's Base is the background and Text the colour of the
        // characters, so this is green on black.
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(box->palette().color(QPalette::Text), QColor(0, 255, 0));
        QCOMPARE(box->alignment(), Qt::AlignCenter);
        QCOMPARE(box->font().pointSizeF(), 12.0);
        // The spin button stands right against its box, the same height.
        QCOMPARE(spin->geometry().top(), box->geometry().top());
        // QRect::right() is left + width - 1, so two widgets that touch without overlapping differ
        // by exactly 1 here. The comparison needs both to have the same parent, as geometry() is
        // relative to it.
        QVERIFY(qAbs(spin->geometry().left() - box->geometry().right()) <= 1);
    }
    // Filling the grid at start-up must not count as an edit by the user.
    QVERIFY(!window.state().modified);
}

void MotorSetupStartupTest::figuresAfterStartUp() {
    WindowFixture window;
    for (const char* label : kFigureLabels) {
        // The texts come from 1 / 0.000033 = 30303.03 and the design values, with the digits cut:
        // 30303.03 / 91 = 333.000, 30303.03 / 244 = 124.192 and 30303.03 / (24 + 24) = 631.313.
        // The hold share is 24 / 48 = 50%.
        const QString expected = QByteArray(label).startsWith("Csucsf")   ? "333.000 S/s"
                                 : QByteArray(label).startsWith("Nhatar") ? "124.192 S/s"
                                                                          : "631.313 Hz (50%)";
        QCOMPARE(window.textOf(label), expected);
    }
}

void MotorSetupStartupTest::editionAfterStartUp() {
    WindowFixture window;
    QVERIFY(window.action("MBKTamax")->isChecked());
    QVERIFY(!window.action("MBKVorel")->isChecked());
    // A submenu is greyed out in its parent menu through its menuAction(), so that is where the
    // state is read.
    QVERIFY(!window.control<QMenu>("MBKat")->menuAction()->isEnabled());
    QVERIFY(window.action("MBTallando")->isChecked());
    QVERIFY(!window.action("MBTValtozo")->isChecked());
    QCOMPARE(window.state().timeBase, 0.000033);
    QCOMPARE(window.textOf("lepes"), QString(" Tamax Firmware: fél lépés "));
    // The frequency in the title is the time base turned round: 1 / 33 us = 30.30 kHz.
    QCOMPARE(window.textOf("Cim"), QString("Gerjesztés: Natív PWM (30.30 kHz)"));
    QVERIFY(window.control<QPushButton>("Letolt")->isEnabled());
    for (const char* line : {"LineVorel1", "LineVorel2", "LineVorel3"}) {
        QVERIFY2(!window.control<LineShape>(line)->isVisible(), line);
    }
    for (const char* line : {"LineTamax1", "LineTamax2"}) {
        QVERIFY2(window.control<LineShape>(line)->isVisible(), line);
    }
    // The label gets its start-up text although it is hidden and disabled, as the loop below
    // checks.
    QCOMPARE(window.textOf("Verz"), QString("V?.?.?"));
    for (const char* hidden : {"Label15", "Verz"}) {
        QVERIFY2(!window.control<QLabel>(hidden)->isVisible(), hidden);
        QVERIFY2(!window.control<QLabel>(hidden)->isEnabled(), hidden);
    }
}

void MotorSetupStartupTest::otherControlsAfterStartUp() {
    WindowFixture window;
    QCOMPARE(window.lap().windowTitle(), QString("Vorel CNC Quellar V2.2.0"));
    const auto* functions = window.control<QComboBox>("Funkcio");
    QCOMPARE(functions->currentIndex(), 0);
    QCOMPARE(functions->currentText(), QString("Kikapcsolva (ONLINE)"));
    QCOMPARE(functions->itemText(5), QString("Forszírozott Impulzus figyelés"));
    QVERIFY(!functions->isEditable());
    QCOMPARE(window.textOf("Ut"), QString("1000"));
    QCOMPARE(window.control<SpinButton>("Utfolle")->value(), 1000);
    // The path has a far wider range than the value grid, and the tolerance below may go down to 0
    // where the grid stops at 1.
    QCOMPARE(window.control<SpinButton>("Utfolle")->maximum(), 65535);
    QCOMPARE(window.textOf("Spm"), QString("0.0125"));
    QCOMPARE(window.textOf("Tures"), QString("1"));
    QCOMPARE(window.control<SpinButton>("Turesfolle")->value(), 1);
    QCOMPARE(window.control<SpinButton>("Turesfolle")->minimum(), 0);
    for (const char* axis : {"Xegesz", "Yegesz", "Zegesz"}) {
        QVERIFY2(!window.control<QCheckBox>(axis)->isChecked(), axis);
    }
    const auto* bar = window.control<QProgressBar>("Bar");
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(window.textOf("Vegallas"), QString("Végállások állapota: üres"));
    QCOMPARE(window.textOf("Label21"), QString("Tamax1 CNC Vezérlő Setup & Test"));
    QVERIFY(!window.control<QLabel>("Label4_1")->isEnabled());
    QVERIFY(!window.control<QLabel>("Label23")->isEnabled());
}

void MotorSetupStartupTest::valueBoxesTakeNoTyping() {
    WindowFixture window;
    for (const DesignValue& value : kDesignValues) {
        auto* box = window.control<QLineEdit>(value.box);
        // The digits would insert and the other two keys would remove, so both ways of changing a
        // text are tried on the read-only box.
        QTest::keyClicks(box, "57");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QString(value.text));
    }
    QVERIFY(!window.state().modified);
    QCOMPARE(window.textOf("Csucsf_0"), QString("333.000 S/s"));
}

void MotorSetupStartupTest::fullStepSwitchChangesNoFigure() {
    WindowFixture window;
    for (const char* label : kFigureLabels) {
        // A recalculation from the same values would write the same texts again and go unnoticed;
        // the marker makes any rewrite visible.
        window.control<QLabel>(label)->setText("unchanged");
    }
    for (const char* axis : {"Xegesz", "Yegesz", "Zegesz"}) {
        auto* box = window.control<QCheckBox>(axis);
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        // Shows that the click reached the box. Had it missed, the check of the labels below would
        // pass without having tested anything.
        QVERIFY2(box->isChecked(), axis);
    }
    for (const char* label : kFigureLabels) {
        QCOMPARE(window.textOf(label), QString("unchanged"));
    }
    QVERIFY(!window.state().modified);
}

QTEST_MAIN(MotorSetupStartupTest)
#include "motor_setup_startup_test.moc"
