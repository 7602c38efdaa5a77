/*
 * Builds the three diagnostics pages on bare canvases, with no board or main window, and compares
 * them with the design of the form. The Row tables give one data row per listed control, which is
 * looked up by object name and checked for caption, place, tip and enabled state. The other tests
 * cover what the tables cannot hold: list entries, option groups, colours, fonts, the axis lines
 * and the timer.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "window/form/line_shape.h"
#include "window/form/twips.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/info_page.h"
#include "window/test_pages/pclink_page.h"
#include "window/test_pages/test_page.h"
#include "window/widgets/led_bar.h"

using quellar::window::form::Place;
using quellar::window::form::toPixels;

namespace {

// One control as the form shows it at design time; width 0 means sized to its caption.
struct Row {
    // Object name, used both for the lookup and as the data row's tag, so it must be unique on its
    // page.
    const char* name;
    const char* caption;
    // Left, top, width and height in form units, counted from the parent control: Cim1 at {120,
    // 360} is measured from its frame, not from the page. With two values given, width and height
    // are 0.
    Place place;
    // Fields are filled in order, so a disabled control without a tip must still spell out ""
    // before false.
    const char* tip = "";
    bool enabled = true;
};

// An array control is named with its index, as in Mozg_0. Of the bit boxes just 0, 7 and 8 are
// listed: tops 600 and 2280 fit a pitch of 240, as 600 + 7 * 240 = 2280, but the boxes in between
// are not checked here.
const Row kTestRows[] = {
    {"Label20", "Szolid vezérlési teszt", {3690, 360}},
    {"Mozg_0", "", {1080, 720, 735, 615}, "X tengely", false},
    {"Mozg_1", "", {1080, 1920, 735, 615}, "X tengely", false},
    {"Mozg_2", "", {360, 1320, 735, 615}, "Y tengely", false},
    {"Mozg_3", "", {1800, 1320, 735, 615}, "Y tengely", false},
    {"Mozg_4", "", {2760, 720, 735, 615}, "Z tengely", false},
    {"Mozg_5", "", {2760, 1920, 735, 615}, "Z tengely", false},
    {"SpindleGomb", "Marómotor (relé)", {3840, 720, 1455, 615}, "", false},
    {"Picture2_0", "", {5400, 1920, 1590, 930}, "Kommunikáció módja PCB verziójának megfelelően!"},
    {"PCBV", "Verzió", {5400, 2880, 1605, 195}},
    {"Label19", "LPT port:", {6960, 900}},
    {"LPT", "", {7800, 675, 1335, 645}, "Nyomtató port címe"},
    {"Label16_0", "Z", {600, 2640}},
    {"Label16_1", "Y", {7080, 4440}},
    {"Label16_2", "X", {2280, 2640}},
    {"Invert_0", "X invertálása", {360, 4800, 1320, 345}, "irány váltás"},
    {"Invert_1", "Y invertálása", {360, 5040, 1320, 345}, "irány váltás"},
    {"Invert_2", "Z invertálása", {360, 5280, 1320, 345}, "irány váltás"},
    {"Label18", "Sebesség:", {3240, 4875}},
    {"Seb", "100", {4080, 4830, 1095, 285}},
    {"Label17", "Lépés/másodperc", {5280, 4875}},
    {"Impulzus", "Impulzus engedély", {3840, 5280, 1575, 495}, "Impulzus generátor ingedélyezése"},
    {"Label30",
     "Ne használja PC-Link módban!",
     {240, 5880},
     "A teszt összeakadhat a PC-Link alatti kommunikációval!"},
    {"Frame4", "Direkt bit beállítás:", {7560, 1440, 1575, 4575}},
    {"Cim1", "Cím", {120, 360, 1335, 255}},
    {"Bitcim_0", "Check1", {120, 600, 1395, 255}},
    {"Bitcim_7", "Check1", {120, 2280, 1395, 255}},
    {"Cim2", "Cím", {120, 2760, 1335, 255}},
    {"Bitcim_8", "Check1", {120, 3000, 1395, 255}, "Relé"},
    {"Kuld", "Kiküldés", {120, 3360, 1335, 495}, "Bitek kiüldése"},
    {"Torles", "0 (low) Kiküldés", {120, 3960, 1335, 495}, "Bitek nullázása"},
};

// The phase options count 0 to 6 for X, 7 to 13 for Y and 14 to 20 for Z, but not in the same
// direction. X runs down its frame from L_0, L1 at top 1080, to L_6, off at 2640. Y and Z run
// upwards: L_13 and L_20 are L1 at the top, and L_7 is off at the bottom. Mixing this up would
// energise the wrong phase.
const Row kPcLinkRows[] = {
    {"Label24",
     "Motor egyirányú forgásához tartozó helyes fázis sorrend keresés és FET teszt.",
     {1268, 360}},
    {"Label27", "Használatához a vezérlőt állítsa át PC-Link üzemmódba!", {2715, 600}},
    {"Frame5", "X Motor Gerjesztés:", {240, 840, 2775, 3135}},
    {"Frame6", "Y Motor Gerjesztés:", {3240, 840, 2895, 3135}},
    {"Frame7", "Z Motor Gerjesztés:", {6360, 840, 2775, 3135}},
    {"Picture1_1", "", {120, 240, 930, 870}},
    {"Picture1_2", "", {240, 240, 930, 870}},
    {"Leptet_0", "Léptetés", {120, 1560, 975, 495}},
    {"Leptet_1", "Léptetés", {240, 1560, 975, 495}},
    {"Leptet_2", "Léptetés", {120, 1560, 975, 495}},
    {"Label26_1", "Fázis (sorkapocs)", {1440, 600}},
    {"L_0", "L1 (CON17)", {1320, 1080, 1215, 255}},
    {"L_1", "+   (CON18)", {1320, 1320, 1215, 255}, "", false},
    {"L_6", " Ki", {1320, 2640, 1215, 255}},
    {"L_7", "Ki", {1440, 2640, 1215, 255}},
    {"L_10", "L3 (CON26)", {1440, 1800, 1215, 255}},
    {"L_13", "L1 (CON23)", {1440, 1080, 1215, 255}},
    {"L_16", "+   (CON33)", {1320, 2040, 1215, 255}, "", false},
    {"L_20", "L1 (CON29)", {1320, 1080, 1215, 255}},
    {"Frame8", "Tápegység terhelési teszt:", {240, 3960, 8895, 2175}},
    {"TapFel", "Terhelés", {120, 240, 1575, 735}},
    {"TapStop", "", {120, 1320, 1575, 735}},
    {"LEDsav", "", {2160, 240, 375, 1815}},
    {"Label25_1", "200%", {2640, 120, 465, 255}},
    {"Label25_0", "0%", {2640, 1920, 255, 195}},
    {"Taptext", "0%", {3480, 600, 1815, 675}},
    {"Label28", "Terhelés", {3480, 1320, 1815, 405}},
    {"TulH", "Túlterhelés engedély 150%-ig!", {6120, 1320, 2700, 345}},
    {"Teh200", "Túlterhelés engedély 200%-ig!", {6120, 1680, 2700, 345}},
    {"Figy", "FIGYELEM !", {6120, 240, 2535, 975}, "", false},
    {"Figy2",
     "Tápegység és huzalozás károsodási veszély! Fokozott figyelmet igényel!",
     {120, 240, 2355, 675},
     "",
     false},
};

const Row kInfoRows[] = {
    {"Label29_0", "Vorel CNC", {1080, 630}},
    {"Picture2_1", "", {3900, 360, 1590, 930}},
    {"Label29_1", "PWM Vezérlő", {6360, 630}},
    {"InfoT", "", {240, 1320, 8895, 4815}},
};

// Finds the text by widget type; check boxes, radio buttons and push buttons share the
// QAbstractButton branch. Types without a branch, such as the LPT list, give an empty string,
// which is what their rows expect. A new kind of control with a caption needs a branch of its own.
QString captionOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        return box->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        return frame->title();
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) {
        return text->toPlainText();
    }
    return {};
}

// The cast makes the type equal to that of QFont::Bold for QCOMPARE, whether weight() returns an
// int or the enum.
QFont::Weight weightOf(const QWidget* control) {
    return static_cast<QFont::Weight>(control->font().weight());
}

}  // namespace

class PagesLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void controlsStandWhereTheFormPutsThem_data();
    void controlsStandWhereTheFormPutsThem();
    void lptListHasNoSelectionAtDesignTime();
    void phaseOptionsFormOneGroupPerFrame();
    void coloursAndFonts();
    void infoBoxIsAReadOnlyTextOutsideTheTabChain();
    void axisSketch();
    void timer1IsStoppedAt100Ms();

  private:
    // The canvases have no parent and own the controls built on them; the page structs below just
    // point to those controls.
    std::unique_ptr<QWidget> m_testCanvas;
    std::unique_ptr<QWidget> m_pcLinkCanvas;
    std::unique_ptr<QWidget> m_infoCanvas;
    quellar::window::test_pages::TestPage m_test;
    quellar::window::test_pages::PcLinkPage m_pcLink;
    quellar::window::test_pages::InfoPage m_info;
};

void PagesLayoutTest::init() {
    m_testCanvas = std::make_unique<QWidget>();
    m_pcLinkCanvas = std::make_unique<QWidget>();
    m_infoCanvas = std::make_unique<QWidget>();
    m_test = quellar::window::test_pages::buildTestPage(m_testCanvas.get());
    m_pcLink = quellar::window::test_pages::buildPcLinkPage(m_pcLinkCanvas.get());
    m_info = quellar::window::test_pages::buildInfoPage(m_infoCanvas.get());
}

// Deleting a canvas deletes its controls, so the pointers in the page structs dangle from here
// until init fills them again.
void PagesLayoutTest::cleanup() {
    m_testCanvas.reset();
    m_pcLinkCanvas.reset();
    m_infoCanvas.reset();
}

// QtTest runs this before init, when no canvas exists yet. The rows therefore carry a page number,
// 1 to 3, and the test picks the canvas from it.
void PagesLayoutTest::controlsStandWhereTheFormPutsThem_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("enabled");

    // fromUtf8 because the captions and tips contain accented letters.
    const auto add = [](int page, const Row& row) {
        QTest::newRow(row.name) << page << QString::fromUtf8(row.name)
                                << QString::fromUtf8(row.caption) << row.place
                                << QString::fromUtf8(row.tip) << row.enabled;
    };
    for (const Row& row : kTestRows) {
        add(1, row);
    }
    for (const Row& row : kPcLinkRows) {
        add(2, row);
    }
    for (const Row& row : kInfoRows) {
        add(3, row);
    }
}

void PagesLayoutTest::controlsStandWhereTheFormPutsThem() {
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(Place, place);
    QFETCH(QString, tip);
    QFETCH(bool, enabled);

    QWidget* canvas = page == 1   ? m_testCanvas.get()
                      : page == 2 ? m_pcLinkCanvas.get()
                                  : m_infoCanvas.get();
    // The search is recursive, so controls inside frames are found too. The count must be checked
    // before first(): it catches a missing control as well as a name used twice, and a failed
    // QCOMPARE leaves the function.
    const QList<QWidget*> found = canvas->findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    const QWidget* control = found.first();
    QCOMPARE(captionOf(control), caption);
    // The size of a control fitted to its caption depends on the font, so only its position is
    // compared.
    if (place.width == 0) {
        QCOMPARE(control->pos(), toPixels(place.left, place.top));
    } else {
        QCOMPARE(control->geometry(), toPixels(place));
    }
    QCOMPARE(control->toolTip(), tip);
    // Takes in disabled parents up to the canvas, but not the state of the canvas itself.
    QCOMPARE(control->isEnabledTo(canvas), enabled);
}

void PagesLayoutTest::lptListHasNoSelectionAtDesignTime() {
    QListWidget* lpt = m_test.LPT;
    QCOMPARE(lpt->count(), 3);
    QCOMPARE(lpt->item(0)->text(), QStringLiteral("&H378"));
    QCOMPARE(lpt->item(1)->text(), QStringLiteral("&H278"));
    QCOMPARE(lpt->item(2)->text(), QStringLiteral("&H3BC"));
    QVERIFY(lpt->selectedItems().isEmpty());
    // The three rows fit the box as on the form.
    m_testCanvas->show();
    // A child of a hidden window is never visible, so without showing the canvas the scroll bar
    // check would pass whatever the list's height.
    QVERIFY(QTest::qWaitForWindowExposed(m_testCanvas.get()));
    QVERIFY(!lpt->verticalScrollBar()->isVisible());
}

void PagesLayoutTest::phaseOptionsFormOneGroupPerFrame() {
    // Ids of the off option per motor: last of its seven for X, first for Y and Z. Finding them
    // checked means that each motor starts switched off.
    constexpr std::array<int, 3> kOffOptions{6, 7, 14};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        QButtonGroup* group = m_pcLink.phaseGroups[axis];
        QVERIFY(group->exclusive());
        QCOMPARE(group->buttons().size(), 7);
        QCOMPARE(group->checkedId(), kOffOptions[axis]);
        for (QAbstractButton* option : group->buttons()) {
            QCOMPARE(option->parentWidget(), m_pcLink.motorFrames[axis]);
            // The frame's caption font is not handed down to its controls.
            QCOMPARE(option->font().pointSizeF(), m_pcLinkCanvas->font().pointSizeF());
        }
    }
}

void PagesLayoutTest::coloursAndFonts() {
    const QFont heading = m_test.Label20->font();
    // family() returns the name asked for, not the font the system matched, so this holds even
    // where the font is not installed.
    QCOMPARE(heading.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(heading.pointSizeF(), 9.75);
    QVERIFY(heading.bold());
    QCOMPARE(m_test.Label20->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(m_test.Label30->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    QCOMPARE(m_test.Label16[0]->font().pointSizeF(), 11.25);
    QVERIFY(m_test.SpindleGomb->isCheckable());
    QVERIFY(m_test.Impulzus->isCheckable());
    QVERIFY(!m_test.Impulzus->isChecked());
    QCOMPARE(m_test.Seb->alignment(), Qt::AlignCenter);
    QVERIFY(!m_test.Mozg[4]->icon().isNull());

    QCOMPARE(m_pcLink.motorFrames[1]->font().pointSizeF(), 9.0);
    QCOMPARE(m_pcLink.Label24->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    QLineEdit* taptext = m_pcLink.Taptext;
    QVERIFY(taptext->isReadOnly());
    QCOMPARE(taptext->font().pointSizeF(), 24.0);
    QCOMPARE(weightOf(taptext), QFont::Bold);
    QCOMPARE(taptext->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(taptext->palette().color(QPalette::Text), QColor(0, 255, 0));
    QCOMPARE(m_pcLink.TulH->palette().color(QPalette::Window), QColor(255, 255, 0));
    QCOMPARE(m_pcLink.Teh200->palette().color(QPalette::Window), QColor(255, 0, 0));
    // Active is named because Figy2 and Figy start disabled; without a group, color() would read
    // the Disabled colours of their palettes.
    QCOMPARE(m_pcLink.Figy2->palette().color(QPalette::Active, QPalette::WindowText),
             QColor(255, 255, 0));
    QCOMPARE(m_pcLink.Figy->palette().color(QPalette::Active, QPalette::WindowText),
             QColor(192, 0, 0));
    QVERIFY(m_pcLink.Figy2->wordWrap());
    QCOMPARE(m_pcLink.LEDsav->level(), 0);
    QVERIFY(!m_pcLink.LEDsav->marks());
}

void PagesLayoutTest::infoBoxIsAReadOnlyTextOutsideTheTabChain() {
    QPlainTextEdit* info = m_info.InfoT;
    QVERIFY(info->isReadOnly());
    QVERIFY(info->toPlainText().isEmpty());
    QCOMPARE(info->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // focusPolicy is a set of bits and only the Tab bit is tested; focus by click is left open.
    QVERIFY(!(info->focusPolicy() & Qt::TabFocus));
    QCOMPARE(info->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(info->font().pointSizeF(), 8.25);
    // Compares two roles of one palette, so the background is tied to the tool tip colour and not
    // to a fixed value.
    QCOMPARE(info->palette().color(QPalette::Base), info->palette().color(QPalette::ToolTipBase));
    QCOMPARE(m_info.Label29_0->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(m_info.Label29_1->font().pointSizeF(), 18.0);
}

// The three lines meet at (600, 4560) and start near the letters Z, Y and X, in that order: Z
// stands at (600, 2640) and its line begins at (600, 2880). Start and end are compared separately,
// so a line drawn the other way round fails.
void PagesLayoutTest::axisSketch() {
    const std::array<std::pair<QPoint, QPoint>, 3> ends{{
        {toPixels(600, 2880), toPixels(600, 4560)},
        {toPixels(6960, 4560), toPixels(600, 4560)},
        {toPixels(2280, 2880), toPixels(600, 4560)},
    }};
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // Names count on from 12, giving Line12, Line13 and Line14.
        QCOMPARE(m_test.axisLines[i]->objectName(), QStringLiteral("Line%1").arg(12 + i));
        QCOMPARE(m_test.axisLines[i]->from(), ends[i].first);
        QCOMPARE(m_test.axisLines[i]->to(), ends[i].second);
    }
}

// A timer built on its own, without a generator, must not run until something starts it.
void PagesLayoutTest::timer1IsStoppedAt100Ms() {
    quellar::window::test_pages::GeneratorTimer timer;
    QCOMPARE(timer.objectName(), QStringLiteral("Timer1"));
    QCOMPARE(timer.interval(), 100);
    QVERIFY(!timer.isActive());
}

QTEST_MAIN(PagesLayoutTest)
#include "pages_layout_test.moc"
