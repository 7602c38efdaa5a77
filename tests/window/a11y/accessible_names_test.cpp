/*
 * Builds the application's window once and asks Qt's accessibility layer what it reports for the
 * controls, looked up by object name. Two data-driven tests compare names, roles, values and
 * caption relations with tables; the others check read-only state, values after a step, and stray
 * mnemonics. The tests share that one window, so a change made by one is seen by those after it.
 * QtTest runs the slots in declaration order, which is why the design values are compared before
 * anything is stepped.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "window_fixture.h"

using quellar::testing::Arrow;
using quellar::testing::WindowFixture;

// What a screen reader learns of the window's controls: the name and role of each, its value,
// and the caption tied to it.
class AccessibleNamesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();

    // QtTest calls a slot ending in _data first and then runs the slot of the same name once per
    // row, so the two names must stay in step.
    void controlsHaveNamesRolesAndValues_data();
    void controlsHaveNamesRolesAndValues();
    void captionsAreTiedToTheirBoxes_data();
    void captionsAreTiedToTheirBoxes();
    void valueBoxesAreReadOnlyAndInputsEditable();
    // Must stay below the value table: it leaves T1_4 at 245 and Tures at 2, where the table
    // expects 244 and 1.
    void valuesFollowTheSpinButtons();
    void noCaptionMakesAMnemonic();

  private:
    // Returns a usable interface or ends the program, so callers use the result without a null
    // check.
    QAccessibleInterface* accessibleOf(const QString& name) const;

    std::unique_ptr<WindowFixture> m_window;
};

namespace {

// The value as assistive technology reads it: the number of a value control, else the text.
QString valueOf(QAccessibleInterface* accessible) {
    // Controls with a numeric value offer this interface, and the number is turned into text: a
    // spin button at 245 gives "245". For the others the pointer is null and the text below is
    // used.
    if (QAccessibleValueInterface* value = accessible->valueInterface()) {
        return value->currentValue().toString();
    }
    return accessible->text(QAccessible::Value);
}

}  // namespace

void AccessibleNamesTest::initTestCase() {
    // Made here and not in a constructor or static, because widgets need the QApplication that
    // QTEST_MAIN has created by now.
    m_window = std::make_unique<WindowFixture>();
}

void AccessibleNamesTest::cleanupTestCase() {
    // Takes the window down while the QApplication still exists.
    m_window.reset();
}

QAccessibleInterface* AccessibleNamesTest::accessibleOf(const QString& name) const {
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(m_window->control(name));
    // QVERIFY can't be used here, as on failure it returns without a value. qFatal ends the whole
    // run and prints the control's name, so the tests after it don't run either.
    if (accessible == nullptr) {
        qFatal("%s is not accessible", qPrintable(name));
    }
    return accessible;
}

void AccessibleNamesTest::controlsHaveNamesRolesAndValues_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("value");  // null: none is checked

    struct Row {
        const char* control;
        const char* name;
        QAccessible::Role role;
        const char* value;
    };
    // The values are those of a freshly built window. A null value marks a control whose value
    // isn't compared; "0" is a real expectation.
    const Row rows[] = {
        // "Motor Setup": the grid, row by row, at its design values.
        {"FolLe_0", "X tengely TF", QAccessible::SpinBox, "91"},
        {"FolLe_3", "X tengely T1", QAccessible::SpinBox, "244"},
        {"FolLe_6", "X tengely T2", QAccessible::SpinBox, "24"},
        {"FolLe_9", "X tengely T3", QAccessible::SpinBox, "24"},
        {"FolLe_1", "Y tengely TF", QAccessible::SpinBox, "91"},
        {"FolLe_4", "Y tengely T1", QAccessible::SpinBox, "244"},
        {"FolLe_7", "Y tengely T2", QAccessible::SpinBox, "24"},
        {"FolLe_10", "Y tengely T3", QAccessible::SpinBox, "24"},
        {"FolLe_2", "Z tengely TF", QAccessible::SpinBox, "91"},
        {"FolLe_5", "Z tengely T1", QAccessible::SpinBox, "244"},
        {"FolLe_8", "Z tengely T2", QAccessible::SpinBox, "24"},
        {"FolLe_11", "Z tengely T3", QAccessible::SpinBox, "24"},
        {"TF_0", "X tengely TF értéke", QAccessible::EditableText, "91"},
        {"T1_4", "Y tengely T1 értéke", QAccessible::EditableText, "244"},
        {"T2_8", "Z tengely T2 értéke", QAccessible::EditableText, "24"},
        {"T3_9", "X tengely T3 értéke", QAccessible::EditableText, "24"},
        {"T3_11", "Z tengely T3 értéke", QAccessible::EditableText, "24"},
        {"Utfolle", "Tuningút lépésszám", QAccessible::SpinBox, "1000"},
        {"Ut", "Tuningút lépésszám értéke", QAccessible::EditableText, "1000"},
        {"Turesfolle", "Tűrés", QAccessible::SpinBox, "1"},
        {"Tures", "Tűrés értéke", QAccessible::EditableText, "1"},
        {"Spm", "Egy lépés útja (mm/Step)", QAccessible::EditableText, "0.0125"},
        {"Bar", "Adatátvitel állapota", QAccessible::ProgressBar, "0"},
        {"Picture1_0", "Léptetőmotor fényképe", QAccessible::Graphic, nullptr},
        {"Letolt", "Feltöltés (PC-Link)", QAccessible::Button, nullptr},
        // "Teszt"
        {"Mozg_0", "X tengely fel", QAccessible::Button, nullptr},
        {"Mozg_1", "X tengely le", QAccessible::Button, nullptr},
        {"Mozg_2", "Y tengely balra", QAccessible::Button, nullptr},
        {"Mozg_3", "Y tengely jobbra", QAccessible::Button, nullptr},
        {"Mozg_4", "Z tengely fel", QAccessible::Button, nullptr},
        {"Mozg_5", "Z tengely le", QAccessible::Button, nullptr},
        {"Picture2_0", "Vezérlőkártya fényképe", QAccessible::Graphic, nullptr},
        {"LPT", "LPT port", QAccessible::List, nullptr},
        {"Seb", "Sebesség (lépés/másodperc)", QAccessible::EditableText, "100"},
        // "PC-Link": inside a frame a control would otherwise borrow the frame's caption.
        {"Picture1_1", "Léptetőmotor fényképe", QAccessible::Graphic, nullptr},
        {"Picture1_3", "Léptetőmotor fényképe", QAccessible::Graphic, nullptr},
        {"Leptet_1", "Léptetés", QAccessible::Button, nullptr},
        {"TapFel", "Terhelés", QAccessible::Button, nullptr},
        {"TapStop", "Terhelés leállítása", QAccessible::Button, nullptr},
        {"LEDsav", "Terhelés szintje", QAccessible::ProgressBar, "0"},
        {"Taptext", "Terhelés értéke", QAccessible::EditableText, "0%"},
        {"Figy", "FIGYELEM !", QAccessible::Grouping, nullptr},
        // "Infó"
        {"Picture2_1", "Vezérlőkártya fényképe", QAccessible::Graphic, nullptr},
        {"InfoT", "Info.txt tartalma", QAccessible::EditableText, nullptr},
    };
    // The object names and values are plain ASCII, but the accessible names hold accented
    // Hungarian letters and must be decoded as UTF-8, or names such as "Tűrés" would never match.
    for (const Row& row : rows) {
        // The control's object name doubles as the row's tag, so a failure report says which
        // control is wrong.
        QTest::newRow(row.control)
            << QString::fromLatin1(row.control) << QString::fromUtf8(row.name) << row.role
            << (row.value ? QString::fromLatin1(row.value) : QString());
    }
}

void AccessibleNamesTest::controlsHaveNamesRolesAndValues() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, value);

    QAccessibleInterface* accessible = accessibleOf(control);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->role(), role);
    // Tests for null, not for empty: a row that expected an empty string would still be compared.
    if (!value.isNull()) {
        QCOMPARE(valueOf(accessible), value);
    }
}

void AccessibleNamesTest::captionsAreTiedToTheirBoxes_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");

    // Each pair is a control and the object name of the label that captions it, not the label's
    // text.
    const std::pair<const char*, const char*> rows[] = {
        {"Funkcio", "Label5"}, {"Ut", "Label7"},   {"Spm", "Label8"},
        {"Tures", "Label11"},  {"Bar", "Label22"}, {"Seb", "Label18"},
    };
    for (const auto& [control, caption] : rows) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromLatin1(caption);
    }
}

void AccessibleNamesTest::captionsAreTiedToTheirBoxes() {
    QFETCH(QString, control);
    QFETCH(QString, caption);

    QStringList labels;
    // Each relation is a pair of the related object's interface and the kind of relation. Asking
    // for Label gives the objects that label this control.
    for (const auto& [label, relation] : accessibleOf(control)->relations(QAccessible::Label)) {
        labels << label->object()->objectName();
    }
    // Further labels on the same control are accepted; for "Ut" the list only has to contain
    // "Label7". On failure the message lists the labels found, and is blank if there were none.
    QVERIFY2(labels.contains(caption), qPrintable(labels.join(QLatin1Char(' '))));
}

void AccessibleNamesTest::valueBoxesAreReadOnlyAndInputsEditable() {
    // A sample of the boxes that show a value without taking input; the name is passed as the
    // message because the loop has no row tag.
    for (const char* name : {"TF_0", "T2_7", "T3_11", "Taptext", "InfoT"}) {
        QVERIFY2(accessibleOf(QString::fromLatin1(name))->state().readOnly, name);
    }
    for (const char* name : {"Ut", "Spm", "Tures", "Seb"}) {
        const QAccessible::State state = accessibleOf(QString::fromLatin1(name))->state();
        // The two flags are separate bits of the state, so both are checked.
        QVERIFY2(state.editable && !state.readOnly, name);
    }
}

void AccessibleNamesTest::valuesFollowTheSpinButtons() {
    // One step up from the design value 244 gives 245, and both the spin button and the box beside
    // it must report it.
    m_window->click(QStringLiteral("FolLe_4"), Arrow::Up);
    QCOMPARE(valueOf(accessibleOf(QStringLiteral("FolLe_4"))), QStringLiteral("245"));
    QCOMPARE(valueOf(accessibleOf(QStringLiteral("T1_4"))), QStringLiteral("245"));

    QAccessibleInterface* spin = accessibleOf(QStringLiteral("Turesfolle"));
    // Steps the control as assistive technology would, through its accessible action and without a
    // mouse or key event: 1 becomes 2 in the spin button and in its box.
    spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(valueOf(spin), QStringLiteral("2"));
    QCOMPARE(valueOf(accessibleOf(QStringLiteral("Tures"))), QStringLiteral("2"));
}

// A single "&" in a button, frame, menu or tab caption, or in a label tied to a control, would
// turn the next letter into an Alt shortcut and vanish from the caption; the form has none.
void AccessibleNamesTest::noCaptionMakesAMnemonic() {
    // Captions are gathered from all the sources first, so that their number can be checked before
    // their text.
    QStringList captions;
    quellar::window::shell::Lap& lap = m_window->lap();
    // findChildren goes down through all descendants, so the controls on tab pages not currently
    // shown are included. Buttons without text add an empty string, which passes the check but
    // counts towards the total.
    for (const QAbstractButton* button : lap.findChildren<QAbstractButton*>()) {
        captions << button->text();
    }
    for (const QGroupBox* frame : lap.findChildren<QGroupBox*>()) {
        captions << frame->title();
    }
    for (const QAction* action : lap.findChildren<QAction*>()) {
        captions << action->text();
    }
    for (const QLabel* label : lap.findChildren<QLabel*>()) {
        // A QLabel treats "&" as a mnemonic only when it has a buddy, so a label without one may
        // contain it.
        if (label->buddy() != nullptr) {
            captions << label->text();
        }
    }
    // Tab captions belong to no widget of their own that findChildren could return, so they are
    // read from the tab bar by index.
    const QTabBar* tabs = lap.tabs()->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        captions << tabs->tabText(i);
    }
    // Keeps the loop below from passing on an empty or much shortened list, for instance if the
    // searches stopped finding the controls. At least 61 captions are needed.
    QVERIFY(captions.size() > 60);
    for (const QString& caption : captions) {
        // Stricter than Qt requires: a doubled "&&", which Qt shows as a plain ampersand, fails as
        // well.
        QVERIFY2(!caption.contains(QLatin1Char('&')), qPrintable(caption));
    }
}

// Supplies main with a QApplication. The moc include that follows is needed because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
