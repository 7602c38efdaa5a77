/*
 * Switches the program to English and checks that known controls show the expected texts and that
 * translated captions fit where they stand. The set-up order matters: the Hungarian captions are
 * recorded by object name first, then the language changes, and the tests after that each build
 * their own window. The fit check skips captions equal to the recorded Hungarian ones and measures
 * the rest in two ways, the room inside the control and, for labels that do not wrap, collisions
 * with neighbours.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/i18n/language.h"
#include "window/board_link/board_link.h"
#include "window/form/fonts.h"
#include "window/form/line_shape.h"
#include "window/form/menu_bar.h"
#include "window/motor_setup/firmware_edition.h"
#include "window/motor_setup/params_editor.h"
#include "window/port_tools/port_monitor_window.h"
#include "window/port_tools/port_tools.h"
#include "window/shell/language_choice.h"
#include "window_fixture.h"

using quellar::testing::WindowFixture;

// The window in English, as an operator who chose it sees it: translated texts, and every one of
// them inside its control with the fonts the package brings.
class EnglishWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void captionsAreEnglish_data();
    void captionsAreEnglish();
    void coreTextsFollowTheChoice();
    void linkTextsAreEnglish();
    void noTextIsWiderThanItsControl_data();
    void noTextIsWiderThanItsControl();

  private:
    // The captions of the Hungarian window by control: a text that stays the same in English is
    // the Hungarian layout's to fit.
    QHash<QString, QString> m_hungarian;
};

namespace {

// The text a widget shows as its own, or an empty string for a kind not handled here, which the
// fit check then passes over.
QString captionOf(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        return box->title();
    }
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        // All entries count as the caption, so translating a single entry is enough to make the
        // list differ from its Hungarian record.
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) {
            entries << list->itemText(i);
        }
        return entries.join(QLatin1Char('\n'));
    }
    // The common base class covers push buttons, check boxes and radio buttons alike.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    return {};
}

// Keyed by object name, so a later widget with the same name replaces an earlier one. The window
// itself is not among its own children and gets no entry.
QHash<QString, QString> captionsOf(const QWidget& window) {
    QHash<QString, QString> captions;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        captions.insert(widget->objectName(), captionOf(widget));
    }
    return captions;
}

// Width in pixels of the longest line: for "ab\ncdef" that is the wider of "ab" and "cdef", not
// the width of both together. An empty text gives 0.
int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

// The room a control gives its caption, and the width the caption needs; 0, 0 for a control
// that shows no caption of its own.
std::pair<int, int> captionRoom(QWidget* widget) {
    const QFontMetrics metrics = widget->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty()) {
            return {0, 0};
        }
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            // A wrapped caption needs its lines' height instead.
            const QRect needed = metrics.boundingRect(
                room, int(label->alignment()) | Qt::TextWordWrap, label->text());
            return {room.height(), needed.height()};
        }
        // Without word wrap only explicit line breaks split the text, so the widest of those lines
        // decides.
        return {room.width(), widestLine(metrics, label->text())};
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        // Here the whole box is compared with its minimum size hint, which takes the title into
        // account together with the space the style adds around it.
        return {box->width(), box->minimumSizeHint().width()};
    }
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        // Only the edit field counts as room: the style leaves out the arrow button and the frame.
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, list);
        int widest = 0;
        for (int i = 0; i < list->count(); ++i) {
            // Any entry may become the selected one, so the widest sets the need, whichever is
            // selected now.
            widest = std::max(widest, metrics.horizontalAdvance(list->itemText(i)));
        }
        return {field.width(), widest};
    }
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button == nullptr || button->text().isEmpty()) {
        // Equal numbers never count as too wide, so such a widget passes the check.
        return {0, 0};
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // Check boxes and radio buttons lose part of their width to the indicator. The style has a
    // separate contents area for each kind, and asking for the push button's would measure the
    // wrong room.
    const QStyle::SubElement contents =
        qobject_cast<QCheckBox*>(button) != nullptr      ? QStyle::SE_CheckBoxContents
        : qobject_cast<QRadioButton*>(button) != nullptr ? QStyle::SE_RadioButtonContents
                                                         : QStyle::SE_PushButtonContents;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    return {room.width(), widestLine(metrics, button->text())};
}

// Where a label's caption is drawn, in its parent's coordinates.
QRect captionArea(const QLabel* label) {
    // The contents rectangle is in the label's own coordinates; the move to the parent's comes at
    // the return.
    const QRect room = label->contentsRect();
    const int width = widestLine(label->fontMetrics(), label->text());
    int left = room.left();
    if (label->alignment() & Qt::AlignRight) {
        // QRect's right() is the last column inside, hence the + 1. In a room from 0 to 99, a
        // caption 30 wide starts at 70 and ends at 99.
        left = room.right() + 1 - width;
    } else if (label->alignment() & Qt::AlignHCenter) {
        // A caption wider than its room sticks out on both sides: 120 in a room of 100 starts at
        // -10. That overhang is what the neighbour check looks for.
        left = room.left() + (room.width() - width) / 2;
    }
    // One line more than there are breaks: "a\nb" has one break and takes two lines.
    const int height =
        label->fontMetrics().height() * int(label->text().count(QLatin1Char('\n')) + 1);
    // Vertically centred unless the alignment says top or bottom.
    int top = room.top() + (room.height() - height) / 2;
    if (label->alignment() & Qt::AlignTop) {
        top = room.top();
    } else if (label->alignment() & Qt::AlignBottom) {
        top = room.bottom() + 1 - height;
    }
    // A sibling's geometry is in the parent's coordinates too, so after this shift the two can be
    // compared directly.
    return QRect(left, top, width, height).translated(label->pos());
}

// The controls beside it that a label sized to its caption runs into.
QStringList overrunNeighbours(const QLabel* label) {
    QStringList neighbours;
    const QRect area = captionArea(label);
    // Needs a label that has a parent. The children may include objects that are not widgets; the
    // cast gives null for those and they are skipped.
    for (QObject* child : label->parentWidget()->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        // Drawn lines are left out, so a caption may cross one. Intersecting means sharing at
        // least one pixel; areas that merely touch edge to edge do not count.
        if (sibling != nullptr && sibling != label &&
            dynamic_cast<quellar::window::form::LineShape*>(sibling) == nullptr &&
            sibling->geometry().intersects(area)) {
            neighbours << sibling->objectName();
        }
    }
    return neighbours;
}

}  // namespace

// Qt Test runs this before the other tests, and a skip here skips them all: widths measured with
// substitute fonts would say nothing about the fonts the window is laid out for.
void EnglishWindowTest::initTestCase() {
    quellar::window::form::installFormFonts();
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))) {
        QSKIP("the Liberation fonts (fonts-liberation) are not installed");
    }
    {
        // The inner scope destroys this window before the language changes. Its captions have to
        // be read first, as they are what the fit check compares with.
        WindowFixture hungarian;
        m_hungarian = captionsOf(hungarian.lap());
    }
    quellar::window::shell::installLanguage(quellar::i18n::Language::English);
}

// The language is shared by the whole process, so the core is set back to Hungarian after the last
// test.
void EnglishWindowTest::cleanupTestCase() {
    quellar::i18n::setLanguage(quellar::i18n::Language::Hungarian);
}

// Each row names a control by its object name and gives its exact English text, leading and
// trailing spaces included.
void EnglishWindowTest::captionsAreEnglish_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::newRow("label") << QStringLiteral("Label5") << QStringLiteral("Special functions:");
    QTest::newRow("frame") << QStringLiteral("Frame8") << QStringLiteral("Power supply load test:");
    QTest::newRow("button") << QStringLiteral("Impulzus") << QStringLiteral("Enable pulses");
    QTest::newRow("check box") << QStringLiteral("Invert_1") << QStringLiteral("Invert Y");
    QTest::newRow("table caption")
        << QStringLiteral("Frame7") << QStringLiteral("Z Motor Excitation:");
    QTest::newRow("from a format")
        << QStringLiteral("Zegesz") << QStringLiteral("Z - full stepping");
    QTest::newRow("core caption") << QStringLiteral("lepes")
                                  << QStringLiteral(" Tamax firmware: half step ");
    QTest::newRow("core option") << QStringLiteral("L_6") << QStringLiteral(" Off");
    QTest::newRow("menu") << QStringLiteral("MB") << QStringLiteral("Settings");
    QTest::newRow("menu item") << QStringLiteral("MFSetMent") << QStringLiteral("Save Setup");
}

// Group boxes and actions are looked up by type first, as their text comes from title() and from
// an object that is no widget; other names go through the fixture.
void EnglishWindowTest::captionsAreEnglish() {
    QFETCH(QString, control);
    QFETCH(QString, caption);
    WindowFixture window;
    QString shown;
    if (auto* box = window.lap().findChild<QGroupBox*>(control)) {
        shown = box->title();
    } else if (auto* action = window.lap().findChild<QAction*>(control)) {
        shown = action->text();
    } else {
        shown = window.textOf(control);
    }
    QCOMPARE(shown, caption);
}

// Covers texts outside the caption table: tab titles by index, an accessible name, and a direct
// lookup by the Hungarian source text without any window.
void EnglishWindowTest::coreTextsFollowTheChoice() {
    WindowFixture window;
    const auto* tabs = window.lap().tabs();
    QCOMPARE(tabs->tabText(1), QStringLiteral("Test"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Info"));
    QCOMPARE(window.control(QStringLiteral("Mozg_0"))->accessibleName(),
             QStringLiteral("X axis up"));
    QCOMPARE(QString::fromStdString(quellar::i18n::translate("Quellar", "hiányzik")),
             QStringLiteral("missing"));
}

// The monitor's labels are collected after its menu item has been triggered.
void EnglishWindowTest::linkTextsAreEnglish() {
    WindowFixture window;
    window.lap().menus().MBPortMonitor->trigger();
    QStringList rowLabels;
    for (const QLabel* label : window.lap().portTools().portMonitor().findChildren<QLabel*>()) {
        rowLabels << label->text();
    }
    QVERIFY(rowLabels.contains(QStringLiteral("Data register")));
    QVERIFY(rowLabels.contains(QStringLiteral("Control register")));

    // The off commands sent on the way out without a selected port: told on the error output.
    QStringList errors;
    // Collects the messages in a list, so the comparison below also fails if there is more than
    // one.
    window.environment.printError = [&errors](const QString& line) { errors << line; };
    // Row -1 leaves the list with no current entry, the state the message is about.
    window.control<QListWidget>(QStringLiteral("LPT"))->setCurrentRow(-1);
    window.lap().boardLink().setUnattended(true);
    window.lap().boardLink().sendAllOff();
    QCOMPARE(errors, QStringList{QStringLiteral(
                         "No LPT port address is selected, so the program does not write to the "
                         "port.\r\nChoose an address from the list \"LPT port:\" on the page "
                         "\"Test\"!")});
}

void EnglishWindowTest::noTextIsWiderThanItsControl_data() {
    QTest::addColumn<bool>("vorel");
    QTest::newRow("Tamax edition") << false;
    QTest::newRow("Vorel edition") << true;
}

// Runs once for each edition, since switching it can change captions; the switch comes before
// anything is measured.
void EnglishWindowTest::noTextIsWiderThanItsControl() {
    QFETCH(bool, vorel);
    WindowFixture window;
    if (vorel) {
        window.lap().params().edition().MBKVorel_Click();
    }
    QStringList cut;
    int translated = 0;
    for (QWidget* widget : window.lap().findChildren<QWidget*>()) {
        const QString caption = captionOf(widget);
        // The Hungarian record comes from a window with no edition switched, so a caption that
        // only the Vorel edition shows counts as changed and is measured.
        if (caption.isEmpty() || caption == m_hungarian.value(widget->objectName())) {
            continue;
        }
        ++translated;
        // Wrapped labels are left out because captionArea lays the text out by its explicit breaks
        // only. One label can be reported both here and by the room check below.
        if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !label->wordWrap()) {
            if (const QStringList neighbours = overrunNeighbours(label); !neighbours.isEmpty()) {
                cut << QStringLiteral("%1 \"%2\" runs into %3")
                           .arg(widget->objectName(), caption, neighbours.join(QLatin1Char(',')));
            }
        }
        const auto [room, needed] = captionRoom(widget);
        if (needed > room) {
            cut << QStringLiteral("%1 \"%2\" needs %3, has %4")
                       .arg(widget->objectName(), caption)
                       .arg(needed)
                       .arg(room);
        }
    }
    // Every page's captions are in English, so the check has many to look at.
    QVERIFY2(translated > 50, qPrintable(QString::number(translated)));
    // Tab titles and menu titles are not captions captionOf can read, so the two bars are checked
    // by their total width.
    const QTabWidget* tabs = window.lap().tabs();
    if (tabs->tabBar()->sizeHint().width() > tabs->width()) {
        cut << QStringLiteral("tab titles");
    }
    if (window.lap().menuBar()->sizeHint().width() > window.lap().width()) {
        cut << QStringLiteral("menu bar");
    }
    // Failing only here lists every misfit of the window in one message instead of stopping at the
    // first.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(EnglishWindowTest)
#include "english_window_test.moc"
