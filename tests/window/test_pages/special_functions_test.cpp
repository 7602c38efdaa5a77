/*
 * Tests the special functions part of the main window: the boxes Ut, Tures and Spm with their spin
 * buttons, the path length shown in Uthossz, and the choice in Funkcio. Each test or data row
 * opens its own window, so a row starts from the design values. An edit in a box runs that box's
 * rule, which may rewrite the text, move the spin button and recompute the path length; an arrow
 * click works the other way, from spin button to box. Tuning edits must leave the modified flag
 * unset.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "tuning_cases.h"
#include "window/motor_setup/firmware_edition.h"
#include "window/motor_setup/params_editor.h"
#include "window/widgets/spin_button.h"
#include "window_fixture.h"

using quellar::testing::Arrow;
using quellar::testing::WindowFixture;
using quellar::window::form::MessageButtons;
using quellar::window::form::MessageIcon;
using quellar::window::widgets::SpinButton;

namespace {

// How a text reaches a box: key by key as the operator types it (each key runs the box's rule),
// or in one edit, as a paste brings it.
enum class Entry { Typed, Pasted };

// Puts the text in place of what the box holds. The selection is replaced by the first key when
// typing, or by the whole text when pasting, so a rule that rewrites the box after one key affects
// the keys that follow in the typed case only.
void enter(QLineEdit* box, Entry entry, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (entry == Entry::Typed) {
        QTest::keyClicks(box, text);
    } else {
        box->insert(text);
    }
}

const QString kForcedPulseWatch = QStringLiteral("Forszírozott Impulzus figyelés");

}  // namespace

// Lets the test data tables hold these enums as column values. The macro has to stand outside any
// namespace, even for a type declared in one.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Arrow)

class SpecialFunctionsTest : public QObject {
    Q_OBJECT

  private slots:
    void startUp();
    void tuningTexts_data();
    void tuningTexts();
    void textInOnePiece_data();
    void textInOnePiece();
    void spinArrows_data();
    void spinArrows();
    void longPathShowsAllDigits();
    void forcedPulseWatchRefusedUnderVorel();
    void forcedPulseWatchStaysUnderTamax();
};

// Start-up selects "Kikapcsolva (ONLINE)" through the click rule and shows the path length of
// the design values once; nothing of it counts as a change of the set.
void SpecialFunctionsTest::startUp() {
    WindowFixture window;
    QCOMPARE(window.control<QComboBox>("Funkcio")->currentIndex(), 0);
    // The path length is Ut times the length of one step: 1000 * .0125 = 12.5 with the design
    // values.
    QCOMPARE(window.textOf("Uthossz"), QString("12.5"));
    QCOMPARE(window.textOf("Ut"), QString("1000"));
    QCOMPARE(window.control<SpinButton>("Utfolle")->value(), 1000);
    QCOMPARE(window.textOf("Tures"), QString("1"));
    QCOMPARE(window.control<SpinButton>("Turesfolle")->value(), 1);
    QVERIFY(window.dialogs.messages.empty());
    QVERIFY(!window.state().modified);
}

void SpecialFunctionsTest::tuningTexts_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spin");  // the spin button beside the box
    QTest::addColumn<int>("spinValue");
    QTest::addColumn<QString>("uthossz");

    // The first four keys stay within the limit; the fifth makes 70000 and the box is cut to
    // 65535. The length 65535 * .0125 = 819.1875 is shown in five characters, cut and not rounded.
    QTest::newRow("Ut above the limit") << "Ut" << Entry::Typed << "70000"
                                        << "65535"
                                        << "Utfolle" << 65535 << "819.1";
    // The lowest Ut is 1, so a 0 is rewritten at once. The length comes out without a zero before
    // the point.
    QTest::newRow("Ut zero") << "Ut" << Entry::Typed << "0"
                             << "1"
                             << "Utfolle" << 1 << ".0125";
    // The first key already turns the box into "1"; the later keys follow that "1".
    QTest::newRow("Ut no digits typed") << "Ut" << Entry::Typed << "ab"
                                        << "1b"
                                        << "Utfolle" << 1 << ".0125";
    // Letters after digits are left in the box and the leading number counts: 12 * .0125 = .15.
    QTest::newRow("Ut trailing letters typed") << "Ut" << Entry::Typed << "12abc"
                                               << "12abc"
                                               << "Utfolle" << 12 << ".15";
    // Tures has the limit 255 and no part in the path length, which stays at 12.5 in its rows.
    QTest::newRow("Tures above the limit") << "Tures" << Entry::Typed << "300"
                                           << "255"
                                           << "Turesfolle" << 255 << "12.5";
    // The fraction does not stay in the box: 1.6 becomes 2 in the text as well as in the spin
    // button.
    QTest::newRow("Tures fraction rounds") << "Tures" << Entry::Typed << "1.6"
                                           << "2"
                                           << "Turesfolle" << 2 << "12.5";
    // Without digits Tures falls to 0, its lowest value, where Ut falls to 1.
    QTest::newRow("Tures no digits") << "Tures" << Entry::Typed << "x"
                                     << "0"
                                     << "Turesfolle" << 0 << "12.5";
    // Spm has no spin button of its own, so its rows check that Utfolle keeps its 1000. The limit
    // 3 gives a length of 1000 * 3 = 3000.
    QTest::newRow("Spm above the limit") << "Spm" << Entry::Typed << "5"
                                         << "3"
                                         << "Utfolle" << 1000 << "3000";
    // Pasted because typing would run the rule on the minus sign alone before the digit arrives.
    QTest::newRow("Spm negative") << "Spm" << Entry::Pasted << "-1"
                                  << "0"
                                  << "Utfolle" << 1000 << "0";
    // Unlike Tures, Spm keeps a text without digits as it stands and counts it as 0, so the length
    // is 0.
    QTest::newRow("Spm no digits") << "Spm" << Entry::Typed << "abc"
                                   << "abc"
                                   << "Utfolle" << 1000 << "0";
}

// The change rules of the three boxes, as the operator types or pastes into them.
void SpecialFunctionsTest::tuningTexts() {
    QFETCH(QString, box);
    QFETCH(Entry, entry);
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(QString, spin);
    QFETCH(int, spinValue);
    QFETCH(QString, uthossz);

    WindowFixture window;
    enter(window.control<QLineEdit>(box), entry, input);

    QCOMPARE(window.textOf(box), text);
    QCOMPARE(window.control<SpinButton>(spin)->value(), spinValue);
    QCOMPARE(window.textOf("Uthossz"), uthossz);
    QVERIFY(!window.state().modified);
}

void SpecialFunctionsTest::textInOnePiece_data() {
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < quellar::testing::kTuningCases.size(); ++row) {
        // The row number is what the table carries, so the case type itself needs no registration
        // as a column type.
        QTest::newRow(quellar::testing::kTuningCases[row].name) << static_cast<int>(row);
    }
}

// The cases that a setup file's open runs as well (tests/support/tuning_cases.h), pasted here:
// the box first shows the spin's digits, then the whole text arrives in one edit.
void SpecialFunctionsTest::textInOnePiece() {
    QFETCH(int, row);
    const quellar::testing::TuningCase& c =
        quellar::testing::kTuningCases[static_cast<std::size_t>(row)];
    const bool ut = c.box == quellar::testing::TuningBox::Ut;
    WindowFixture window;
    auto* box = window.control<QLineEdit>(ut ? "Ut" : "Tures");
    auto* spin = window.control<SpinButton>(ut ? "Utfolle" : "Turesfolle");
    box->setText(QString::number(c.spinBefore));
    // Makes sure the box has carried the starting value over to the spin button; otherwise a paste
    // that changes nothing could not be told from one that was never handled.
    QCOMPARE(spin->value(), c.spinBefore);

    enter(box, Entry::Pasted, QString::fromUtf8(c.input));

    QCOMPARE(box->text(), QString::fromUtf8(c.text));
    QCOMPARE(spin->value(), c.spin);
    QCOMPARE(window.textOf("Uthossz"), QString::fromUtf8(c.pathLength));
    QVERIFY(!window.state().modified);
}

void SpecialFunctionsTest::spinArrows_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("start");
    QTest::addColumn<Arrow>("arrow");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");

    QTest::newRow("Utfolle up") << "Utfolle" << 1000 << Arrow::Up << 1001 << "Ut"
                                << "1001";
    QTest::newRow("Utfolle down") << "Utfolle" << 1000 << Arrow::Down << 999 << "Ut"
                                  << "999";
    QTest::newRow("Utfolle at its top") << "Utfolle" << 65535 << Arrow::Up << 65535 << "Ut"
                                        << "65535";
    // The lower ends differ: Utfolle stops at 1, Turesfolle at 0, the same limits that the boxes
    // apply to typed text.
    QTest::newRow("Utfolle at its bottom") << "Utfolle" << 1 << Arrow::Down << 1 << "Ut"
                                           << "1";
    QTest::newRow("Turesfolle up") << "Turesfolle" << 1 << Arrow::Up << 2 << "Tures"
                                   << "2";
    QTest::newRow("Turesfolle at its top") << "Turesfolle" << 255 << Arrow::Up << 255 << "Tures"
                                           << "255";
    QTest::newRow("Turesfolle at its bottom") << "Turesfolle" << 0 << Arrow::Down << 0 << "Tures"
                                              << "0";
}

// Each arrow step rewrites the box beside it; at the ends of the range nothing moves.
void SpecialFunctionsTest::spinArrows() {
    QFETCH(QString, spin);
    QFETCH(int, start);
    QFETCH(Arrow, arrow);
    QFETCH(int, value);
    QFETCH(QString, box);
    QFETCH(QString, text);

    WindowFixture window;
    auto* spinButton = window.control<SpinButton>(spin);
    // In the rows at the ends of a range this call brings the expected text into the box, since
    // the arrow click then changes nothing.
    spinButton->setValue(start);
    window.click(spinButton, arrow);

    QCOMPARE(spinButton->value(), value);
    QCOMPARE(window.textOf(box), text);
    QVERIFY(!window.state().modified);
}

// 100000 mm and more do not fit five characters: all six digits are shown, whole and unclipped,
// rather than a number ten times too short.
void SpecialFunctionsTest::longPathShowsAllDigits() {
    WindowFixture window;
    window.control<QLineEdit>("Spm")->setText("3");
    // The largest values of both boxes give the longest path: 65535 * 3 = 196605.
    window.control<QLineEdit>("Ut")->setText("65535");

    auto* label = window.control<QLabel>("Uthossz");
    QCOMPARE(label->text(), QString("196605"));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
}

void SpecialFunctionsTest::forcedPulseWatchRefusedUnderVorel() {
    WindowFixture window;
    // The edition has to be switched first, as the refusal comes when the function is chosen.
    window.lap().params().edition().MBKVorel_Click();
    auto* funkcio = window.control<QComboBox>("Funkcio");

    funkcio->setCurrentIndex(5);

    // The choice goes back to the first entry, and that jump must not raise a message of its own:
    // one message is expected in total.
    QCOMPARE(funkcio->currentIndex(), 0);
    QCOMPARE(window.dialogs.messages.size(), std::size_t{1});
    const auto& message = window.dialogs.messages.front();
    QCOMPARE(message.text, "Ez a funkció (" + kForcedPulseWatch +
                               ") csak a Tamax Firmware-ben létezik!\r\nFunkció törölve.");
    QCOMPARE(message.icon, MessageIcon::Exclamation);
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(message.title, quellar::window::form::kApplicationTitle);
    // A refused choice leaves the set unchanged, so it must not be flagged as modified.
    QVERIFY(!window.state().modified);
}

void SpecialFunctionsTest::forcedPulseWatchStaysUnderTamax() {
    WindowFixture window;
    auto* funkcio = window.control<QComboBox>("Funkcio");

    // No edition is chosen here: the one the window starts with accepts this function.
    funkcio->setCurrentIndex(5);

    QCOMPARE(funkcio->currentIndex(), 5);
    QCOMPARE(funkcio->currentText(), kForcedPulseWatch);
    QVERIFY(window.dialogs.messages.empty());
}

QTEST_MAIN(SpecialFunctionsTest)
#include "special_functions_test.moc"
