#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "window/form/line_shape.h"
#include "window/motor_setup/params_editor.h"
#include "window_fixture.h"

using quellar::testing::WindowFixture;
using quellar::window::form::LineShape;
using quellar::window::form::MessageButtons;
using quellar::window::form::MessageIcon;

namespace {

const char* const kFigureLabels[] = {"Xttarto",  "Yttarto",  "Zttarto",  "Csucsf_0", "Csucsf_1",
                                     "Csucsf_2", "Nhatar_0", "Nhatar_1", "Nhatar_2"};

}  // namespace

class FirmwareEditionTest : public QObject {
    Q_OBJECT

  private slots:
    void selection_data();
    void selection();
    void selectionKeepsModifiedFlag();
    void vorelDropsTamaxOnlyFunction();
    void vorelKeepsOtherFunctions();
    void applyLeavesTimeBaseToCaller_data();
    void applyLeavesTimeBaseToCaller();
};

void FirmwareEditionTest::selection_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("vorel");
    QTest::addColumn<double>("timeBase");
    QTest::addColumn<QString>("lepes");
    QTest::addColumn<QString>("cim");
    QTest::addColumn<QString>("hold");
    QTest::addColumn<QString>("peak");
    QTest::addColumn<QString>("limit");

    QTest::newRow("Vorel") << "MBKVorel" << true << 0.0001 << " Vorel Firmware: egészlépés "
                           << "Gerjesztés: Hibrid PWM (10 kHz)"
                           << "208.333 Hz (50%)"
                           << "54.9450 S/s"
                           << "40.9836 S/s";
    QTest::newRow("Tamax again") << "MBKTamax" << false << 0.000033 << " Tamax Firmware: fél lépés "
                                 << "Gerjesztés: Natív PWM (30.30 kHz)"
                                 << "631.313 Hz (50%)"
                                 << "333.000 S/s"
                                 << "124.192 S/s";
}

// Each selection, also of the edition already in force, sets everything the edition decides,
// forgets the firmware version text and recomputes all nine figures.
void FirmwareEditionTest::selection() {
    QFETCH(QString, item);
    QFETCH(bool, vorel);
    QFETCH(double, timeBase);
    QFETCH(QString, lepes);
    QFETCH(QString, cim);
    QFETCH(QString, hold);
    QFETCH(QString, peak);
    QFETCH(QString, limit);

    WindowFixture window;
    window.control<QLabel>("Verz")->setText("V5.0.3");
    for (const char* label : kFigureLabels) {
        window.control<QLabel>(label)->setText("stale");
    }

    window.action(item)->trigger();

    QCOMPARE(window.action("MBKVorel")->isChecked(), vorel);
    QCOMPARE(window.action("MBKTamax")->isChecked(), !vorel);
    QCOMPARE(window.state().timeBase, timeBase);
    QCOMPARE(window.textOf("Verz"), QString("V?.?.?"));
    QCOMPARE(window.textOf("lepes"), lepes);
    QCOMPARE(window.textOf("Cim"), cim);
    QCOMPARE(window.control<QPushButton>("Letolt")->isEnabled(), !vorel);
    for (const char* line : {"LineVorel1", "LineVorel2", "LineVorel3"}) {
        QCOMPARE(window.control<LineShape>(line)->isVisible(), vorel);
    }
    for (const char* line : {"LineTamax1", "LineTamax2"}) {
        QCOMPARE(window.control<LineShape>(line)->isVisible(), !vorel);
    }
    for (const char* shown : {"Label15", "Verz"}) {
        QCOMPARE(window.control<QLabel>(shown)->isEnabled(), vorel);
        QVERIFY2(!window.control<QLabel>(shown)->isVisible(), shown);
    }
    for (const char* label : {"Xttarto", "Yttarto", "Zttarto"}) {
        QCOMPARE(window.textOf(label), hold);
    }
    for (const char* label : {"Csucsf_0", "Csucsf_1", "Csucsf_2"}) {
        QCOMPARE(window.textOf(label), peak);
    }
    for (const char* label : {"Nhatar_0", "Nhatar_1", "Nhatar_2"}) {
        QCOMPARE(window.textOf(label), limit);
    }
    QVERIFY(window.dialogs.messages.empty());
}

void FirmwareEditionTest::selectionKeepsModifiedFlag() {
    for (const bool modified : {false, true}) {
        WindowFixture window;
        window.state().modified = modified;
        window.action("MBKVorel")->trigger();
        QCOMPARE(window.state().modified, modified);
        window.action("MBKTamax")->trigger();
        QCOMPARE(window.state().modified, modified);
    }
}

// The message comes first; the function is reset to "off" once it is closed, and going back
// to Tamax does not bring it back.
void FirmwareEditionTest::vorelDropsTamaxOnlyFunction() {
    WindowFixture window;
    auto* functions = window.control<QComboBox>("Funkcio");
    functions->setCurrentIndex(5);
    std::size_t messagesAtReset = 0;
    connect(functions, &QComboBox::currentIndexChanged, this,
            [&] { messagesAtReset = window.dialogs.messages.size(); });

    window.action("MBKVorel")->trigger();

    QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
    const auto& message = window.dialogs.messages.front();
    QCOMPARE(message.icon, MessageIcon::Exclamation);
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(message.title, quellar::window::form::kApplicationTitle);
    QCOMPARE(message.text, QString("Tíltott funkció (Forszírozott Impulzus figyelés), csak a "
                                   "Tamax Firmware-ben létezik!\r\nFunkció törölve."));
    QCOMPARE(messagesAtReset, std::size_t{1});
    QCOMPARE(functions->currentIndex(), 0);
    QCOMPARE(functions->currentText(), QString("Kikapcsolva (ONLINE)"));

    window.action("MBKTamax")->trigger();
    QCOMPARE(functions->currentIndex(), 0);
    QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
}

void FirmwareEditionTest::vorelKeepsOtherFunctions() {
    for (int function = 0; function < 5; ++function) {
        WindowFixture window;
        auto* functions = window.control<QComboBox>("Funkcio");
        functions->setCurrentIndex(function);
        window.action("MBKVorel")->trigger();
        QCOMPARE(functions->currentIndex(), function);
        QVERIFY(window.dialogs.messages.empty());
    }
}

void FirmwareEditionTest::applyLeavesTimeBaseToCaller_data() {
    QTest::addColumn<bool>("vorel");
    QTest::addColumn<QString>("cim");
    QTest::addColumn<QString>("peak");

    QTest::newRow("Vorel") << true << "Gerjesztés: Hibrid PWM (10 kHz)"
                           << "54.9450 S/s";
    QTest::newRow("Tamax on the 100 us base") << false << "Gerjesztés: Natív PWM (10 kHz)"
                                              << "109.890 S/s";
}

// What the setup-file reader relies on: it sets the time base, applies the edition and then
// recomputes. Applying alone sets the edition's look and peak rates with the caller's base, and
// leaves the version text and the other figures to the caller.
void FirmwareEditionTest::applyLeavesTimeBaseToCaller() {
    QFETCH(bool, vorel);
    QFETCH(QString, cim);
    QFETCH(QString, peak);

    WindowFixture window;
    window.control<QLabel>("Verz")->setText("V3.1.0");
    window.state().timeBase = 0.0001;
    auto& edition = window.lap().params().edition();
    if (vorel) {
        edition.ApplyVorel();
    } else {
        edition.ApplyTamax();
    }

    QCOMPARE(window.state().timeBase, 0.0001);
    QCOMPARE(window.action("MBKVorel")->isChecked(), vorel);
    QCOMPARE(window.action("MBKTamax")->isChecked(), !vorel);
    QCOMPARE(window.textOf("Cim"), cim);
    QCOMPARE(window.textOf("Csucsf_1"), peak);
    QCOMPARE(window.control<QPushButton>("Letolt")->isEnabled(), !vorel);
    QCOMPARE(window.textOf("Verz"), QString("V3.1.0"));
    QCOMPARE(window.textOf("Xttarto"), QString("631.313 Hz (50%)"));

    window.lap().params().figures().RecomputeFigures();
    QCOMPARE(window.textOf("Xttarto"), QString("208.333 Hz (50%)"));
    QCOMPARE(window.textOf("Nhatar_1"), QString("40.9836 S/s"));
}

QTEST_MAIN(FirmwareEditionTest)
#include "firmware_edition_test.moc"
