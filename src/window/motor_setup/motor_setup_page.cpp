/*
 * Builds the page from tables of rows: each builder walks its table, creates the controls on the
 * canvas and stores those that handlers need in the shared MotorSetupPage. The sketch, value grid,
 * figure frames, tuning controls and upload area come first; a last pass adds accessible names and
 * the Tab order to what they made. Positions and start values are fixed here, and the start state
 * is that of the Vorel edition. Object names tie the parts together, since the last pass looks up
 * captions and the picture by name.
 */
#include "window/motor_setup/motor_setup_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/diagnostics/special_functions.h"
#include "core/i18n/language.h"
#include "window/form/form_builder.h"
#include "window/form/keyboard_order.h"
#include "window/form/line_shape.h"
#include "window/form/texts.h"
#include "window/widgets/spin_button.h"

namespace quellar::window::motor_setup {

namespace {

using params::Axis;
using params::Kind;

// Places are in twips from the corner of the tab control, or of the frame for a control inside
// a frame; the builders convert them.

struct LineRow {
    // Becomes the objectName of the line.
    const char* name;
    int x1, y1, x2, y2;
    QColor colour;  // invalid: the window text colour
    int width;
    bool visible;
    form::LineShape** keep = nullptr;  // where the handlers find it, if they need it
};

// One label of a table. A row without keep creates a label that no handler reaches through the
// page struct.
struct LabelRow {
    const char* name;
    QString caption;
    form::Place place;
    form::Look look;
    QLabel** keep = nullptr;
};

// One column of the value grid: a head label, then a text box and a spin button for each axis.
// Only left edges are given, because the rows take their tops from kRowTops.
struct ColumnRow {
    Kind kind;
    const char* headName;
    const char* headCaption;
    int headLeft;
    int boxLeft;
    int spinLeft;
    const char* boxTip;
};

// One frame with its three figure labels, one per axis. With labelPrefix null the names come from
// labelNames; otherwise labelNames stays empty and is not read.
struct FrameRow {
    const char* name;
    const char* caption;
    form::Place place;
    const char* tip;
    const char* labelPrefix;  // labels Prefix_0..Prefix_2, or the three names below
    std::array<const char*, 3> labelNames;
    const char* labelTip;
    // Text of all three labels until the first figures are written over it.
    const char* designCaption;
};

// Rows are 600 twips apart and 420 high, which leaves a gap of 180 between boxes: X ends at 2280 +
// 420 = 2700 and Y starts at 2880.
constexpr std::array<int, params::kAxisCount> kRowTops{2280, 2880, 3480};
constexpr int kBoxWidth = 495;
constexpr int kSpinWidth = 255;
constexpr int kRowHeight = 420;
constexpr int kFrameTop = 2160;
constexpr int kFrameHeight = 1815;
// Counted from the top of the frame, with the same step of 600 as kRowTops, so each figure stands
// beside the row of its axis: the X figure starts at 2160 + 240 = 2400, inside the X box that
// spans 2280 to 2700.
constexpr std::array<int, params::kAxisCount> kFigureTops{240, 840, 1440};
// A figure label fills its frame between the borders and keeps the text at its right edge.
constexpr int kFigureMargin = 75;
constexpr int kFigureHeight = 255;

// A function rather than a constant, so the text is translated when the page is built and not
// during static initialisation.
QString columnTip() {
    return form::Texts::tr("PWM alapidők 0.1mS (10kHz)");
}

// Indexed by the numeric value of Kind, so the order must follow that enum. A swap would give the
// value boxes wrong object names and wrong accessible names.
constexpr std::array<const char*, 4> kKindNames{"TF", "T1", "T2", "T3"};
// Indexed by the axis number in the same way.
constexpr std::array<const char*, params::kAxisCount> kAxisLetters{"X", "Y", "Z"};

// Reads the tooltip colour from the application palette at the moment the page is built.
form::Look infoBackground(form::Look look) {
    return look.back(QApplication::palette().color(QPalette::ToolTipBase));
}

void buildSketch(QWidget* canvas, MotorSetupPage& page) {
    // A default-constructed QColor is invalid, which is the mark LineRow uses for this colour.
    const QColor text;  // the window text colour
    const QColor red(255, 0, 0);
    // Both rising edges join the same two points, (720, 1680) and (1200, 1200), so either fits the
    // rest of the curve. Vorel climbs in two steps with a ledge at 1440, Tamax goes straight up at
    // x = 720. Only one set may be visible at a time; the Vorel lines start visible and the Tamax
    // lines hidden, and FirmwareEdition swaps them.
    const LineRow lines[] = {
        {"Line1", 240, 720, 240, 2040, text, 1, true},
        {"Line2", 240, 2040, 5520, 2040, text, 1, true},
        {"Line3", 360, 1680, 720, 1680, text, 1, true},
        {"LineVorel1", 720, 1680, 720, 1440, text, 1, true, &page.vorelLines[0]},
        {"LineVorel2", 1200, 1440, 720, 1440, text, 1, true, &page.vorelLines[1]},
        {"LineVorel3", 1200, 1200, 1200, 1440, text, 1, true, &page.vorelLines[2]},
        {"LineTamax1", 720, 1200, 720, 1680, text, 1, false, &page.tamaxLines[0]},
        {"LineTamax2", 720, 1200, 1200, 1200, text, 1, false, &page.tamaxLines[1]},
        {"Line11", 1200, 1200, 1200, 1800, red, 3, true},
        {"Line4", 2640, 1200, 1200, 1200, text, 1, true},
        {"Line5", 2640, 1680, 2640, 1200, text, 1, true},
        {"Line6", 3840, 1680, 2640, 1680, text, 1, true},
        {"Line7_0", 3840, 1200, 3840, 1680, text, 1, true},
        {"Line8_0", 4080, 1200, 3840, 1200, text, 1, true},
        {"Line9_0", 4080, 1680, 4080, 1200, text, 1, true},
        {"Line10", 5160, 1680, 4080, 1680, text, 1, true},
        {"Line7_1", 5160, 1200, 5160, 1680, text, 1, true},
        {"Line8_1", 5400, 1200, 5160, 1200, text, 1, true},
        {"Line9_1", 5400, 1680, 5400, 1200, text, 1, true},
    };
    for (const LineRow& row : lines) {
        form::LineShape* line =
            window::form::addLine(canvas, QString::fromLatin1(row.name), row.x1, row.y1, row.x2,
                                  row.y2, row.colour, row.width, row.visible);
        // Only the five edition lines are kept, as the others look the same in both editions. The
        // stored addresses point into the caller's page and are used only during this call.
        if (row.keep != nullptr) {
            *row.keep = line;
        }
    }

    // Common look of the two boxed captions. Each row copies it before adding its own tip, so the
    // tips do not mix.
    const form::Look boxedArial =
        form::Look().family(QStringLiteral("Arial")).size(8.25).bold().bordered().centred();
    // The captions of Cim and lepes here are start texts; applying an edition replaces both.
    const LabelRow labels[] = {
        // 690 twips wide rather than 660: the free serif font needs one pixel more.
        {"Label23",
         QStringLiteral("PWM"),
         {360, 480, 690, 315},
         form::Look().family(QStringLiteral("Times New Roman")).size(14.25).italic().disabled()},
        // Wider than the classic form's 2325: the free fonts need more room for "30.30 kHz".
        {"Cim",
         form::Texts::tr("Gerjesztés: Hibrid PWM (10 kHz)"),
         {360, 840, 2700, 195},
         form::Look().tip(form::Texts::tr("Gerjesztési módja és PWM alap frekvenciája")),
         &page.Cim},
        {"lepes",
         form::Texts::tr(" Vorel Firmware: egészlépés "),
         {4080, 810, 3015, 255},
         form::Look(boxedArial).tip(form::Texts::tr("Firmware verzió.")),
         &page.lepes},
        {"Vegallas",
         form::Texts::tr("Végállások állapota: üres"),
         {6840, 1560, 2370, 255},
         form::Look(boxedArial).tip(form::Texts::tr("Végállás detekt álapota")),
         &page.Vegallas},
        {"Label4_1",
         QStringLiteral("T3"),
         {5160, 1800, 0, 0},
         form::Look().tip(columnTip()).bold().disabled()},
    };
    for (const LabelRow& row : labels) {
        QLabel* label =
            addLabel(canvas, QString::fromLatin1(row.name), row.caption, row.place, row.look);
        if (row.keep != nullptr) {
            *row.keep = label;
        }
    }
    // makeAccessible looks this picture up by its object name and uses the result directly, so a
    // new name has to be changed there too.
    window::form::addPicture(canvas, QStringLiteral("Picture1_0"),
                             QStringLiteral("stepper_motor.svg"), {7680, 480, 930, 870});
}

void buildValueGrid(QWidget* canvas, MotorSetupPage& page) {
    // QT_TRANSLATE_NOOP only marks a text for the translation tools. The lookup itself is the
    // Texts::tr call on boxTip further down.
    const ColumnRow columns[] = {
        {Kind::TF, "Label2", "TF", 960, 840, 1320,
         QT_TRANSLATE_NOOP("Quellar", "Félléptetési idő és túlhajtás jelzési küszöb")},
        {Kind::T1, "Label1", "T1", 1920, 1800, 2280,
         QT_TRANSLATE_NOOP("Quellar", "Maximális áram felfutási idő (Sv)")},
        {Kind::T2, "Label3_0", "T2", 2880, 2760, 3240,
         QT_TRANSLATE_NOOP("Quellar", "Tartóági szünet idő")},
        {Kind::T3, "Label4_0", "T3", 3840, 3720, 4200,
         QT_TRANSLATE_NOOP("Quellar", "Tartóági gerjesztési idő")},
    };
    const form::Look valueLook =
        form::Look().back(Qt::black).fore(QColor(0, 255, 0)).centred().size(12);
    for (const ColumnRow& column : columns) {
        addLabel(canvas, QString::fromLatin1(column.headName),
                 QString::fromLatin1(column.headCaption), {column.headLeft, 1800, 0, 0},
                 form::Look().tip(columnTip()).bold());
        for (const Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
            // The index is 3 x kind + axis, so T2 of axis Z is 3 x 2 + 2 = 8. Box, spin button and
            // both page arrays share it, which is what keeps a pair together.
            const int index = params::valueIndex(column.kind, axis);
            const int top = kRowTops[static_cast<std::size_t>(axis)];
            // One start value feeds both the box text and the spin button, so the two agree from
            // the beginning.
            const int design = params::designValue(column.kind);
            QLineEdit* box = addTextBox(canvas, valueBoxName(index), QString::number(design),
                                        {column.boxLeft, top, kBoxWidth, kRowHeight},
                                        form::Look(valueLook).tip(form::Texts::tr(column.boxTip)));
            // The derived figures are computed from these texts, so typing is blocked to keep
            // anything but written values out of them.
            box->setReadOnly(true);
            page.valueBox[static_cast<std::size_t>(index)] = box;
            page.FolLe[static_cast<std::size_t>(index)] = window::form::addSpinButton(
                canvas, QStringLiteral("FolLe_%1").arg(index), params::kMinValue, params::kMaxValue,
                design, {column.spinLeft, top, kSpinWidth, kRowHeight});
        }
    }
    const QStringList rowHeads{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    // The heads reuse kRowTops, so moving a row moves its head along with its boxes.
    for (std::size_t axis = 0; axis < kRowTops.size(); ++axis) {
        addLabel(canvas, QStringLiteral("Label6_%1").arg(axis), rowHeads[qsizetype(axis)],
                 {240, kRowTops[axis], 420, 420},
                 form::Look()
                     .tip(form::Texts::tr("Motor adatok"))
                     .size(13.5)
                     .bold()
                     .bordered()
                     .centred());
    }
}

void buildFigureFrames(QWidget* canvas, MotorSetupPage& page) {
    // The order of the rows matters: the position of a frame also picks its entry in targets
    // below.
    const FrameRow frames[] = {
        {"Frame1",
         QT_TRANSLATE_NOOP("Quellar", "Túlhajtás jelzés"),
         {4560, kFrameTop, 1335, kFrameHeight},
         QT_TRANSLATE_NOOP("Quellar", "Lépésvesztés nélküli csúcs sebesség"),
         "Csucsf",
         {},
         QT_TRANSLATE_NOOP("Quellar", "Lépésvesztés nélküli csúcs sebesség (Step/sec)"),
         "Csucsf"},
        {"Frame2",
         QT_TRANSLATE_NOOP("Quellar", "Áram határolás"),
         {6000, kFrameTop, 1335, kFrameHeight},
         QT_TRANSLATE_NOOP("Quellar", "Áram határolási sebesség (Sv)"),
         "Nhatar",
         {},
         QT_TRANSLATE_NOOP("Quellar", "Korlátozási pont (Step/sec)"),
         "Nhatar"},
        {"Frame3",
         QT_TRANSLATE_NOOP("Quellar", "Tartóág: (f (%))"),
         {7440, kFrameTop, 1815, kFrameHeight},
         QT_TRANSLATE_NOOP("Quellar", "PWM fékező gerjesztési frekvencia"),
         nullptr,
         {"Xttarto", "Yttarto", "Zttarto"},
         QT_TRANSLATE_NOOP("Quellar", "PWM fékező gerjesztési frekvencia és kitöltési tényezője"),
         "Label7"},
    };
    // Parallel to frames: entry f receives the labels of frame f. Reordering one list without the
    // other would, for example, show peak rates under the current-limit heading.
    const std::array<std::array<QLabel*, params::kAxisCount>*, 3> targets{
        &page.Csucsf, &page.Nhatar, &page.ttarto};
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        const FrameRow& row = frames[f];
        QGroupBox* frame =
            addFrame(canvas, QString::fromLatin1(row.name), form::Texts::tr(row.caption), row.place,
                     form::Look().tip(form::Texts::tr(row.tip)));
        // The labels are children of the frame, so their places count from its corner. Their width
        // is the frame width less both margins: 1335 - 2 x 75 = 1185 for the first two frames,
        // 1815 - 150 = 1665 for the third.
        for (std::size_t axis = 0; axis < kFigureTops.size(); ++axis) {
            // For axis 2 the first frame yields "Csucsf_2"; the third has no prefix and takes
            // "Zttarto" from its list.
            const QString name = row.labelPrefix != nullptr
                                     ? QStringLiteral("%1_%2").arg(row.labelPrefix).arg(axis)
                                     : QString::fromLatin1(row.labelNames[axis]);
            (*targets[f])[axis] = addLabel(frame, name, QString::fromLatin1(row.designCaption),
                                           {kFigureMargin, kFigureTops[axis],
                                            row.place.width - 2 * kFigureMargin, kFigureHeight},
                                           form::Look().tip(form::Texts::tr(row.labelTip)).right());
        }
    }
}

void buildSpecialFunctions(QWidget* canvas, MotorSetupPage& page) {
    const LabelRow labels[] = {
        {"Label5", form::Texts::tr("Speciális funkciók:"), {240, 4200, 0, 0}, form::Look()},
        {"Label7", form::Texts::tr("Motor tuningút lépésszáma:"), {240, 4680, 0, 0}, form::Look()},
        {"Label8", QStringLiteral("mm/Step="), {4320, 4680, 0, 0}, form::Look()},
        {"Label9", form::Texts::tr("Út hossz="), {6960, 4680, 0, 0}, form::Look()},
        {"Label10", QStringLiteral("mm"), {8880, 4680, 0, 0}, form::Look()},
        // Slightly narrowed so that it ends before `Tures`, as it does in the classic font.
        {"Label11",
         form::Texts::tr("Motor tuning vágállás hiba tűrése:"),
         {240, 5280, 0, 0},
         form::Look().stretch(95)},
        {"Label12", form::Texts::tr("Step/mérés"), {3600, 5280, 0, 0}, form::Look()},
    };
    // None of these captions is kept in the page; makeAccessible ties some of them to their
    // controls by object name.
    for (const LabelRow& row : labels) {
        addLabel(canvas, QString::fromLatin1(row.name), row.caption, row.place, row.look);
    }

    QStringList functions;
    // The position in the list is the index that FunkcioChoice reports and selects, so the entries
    // go in exactly in the core's order. Sorting them would make the rules act on the wrong
    // function.
    for (const std::string_view entry : diagnostics::funkcioEntries) {
        functions << QString::fromStdString(i18n::translate("Quellar", entry));
    }
    page.Funkcio =
        addDropDownList(canvas, QStringLiteral("Funkcio"), functions, {1680, 4140, 2535, 315},
                        form::Look().tip(form::Texts::tr("Tuning és diagnosztikák")));
    page.Ut = addTextBox(
        canvas, QStringLiteral("Ut"), QStringLiteral("1000"), {2400, 4560, 855, 420},
        form::Look().tip(form::Texts::tr("Mind a három tengelyre érvényes!")).size(12).centred());
    // Starts at 1000 like the text of Ut, and both must be changed together. The lower bound of 1
    // rules out a step count of zero.
    page.Utfolle = window::form::addSpinButton(canvas, QStringLiteral("Utfolle"), 1, 65535, 1000,
                                               {3240, 4560, 255, 420});
    // The one tuning box without a spin button beside it.
    page.Spm =
        addTextBox(canvas, QStringLiteral("Spm"), QStringLiteral("0.0125"), {5160, 4620, 1095, 300},
                   infoBackground(form::Look()
                                      .tip(form::Texts::tr("Egy lépésre megtett út hossza mm-ben"))
                                      .fore(QApplication::palette().color(QPalette::ButtonText))
                                      .centred()));
    page.Uthossz =
        addLabel(canvas, QStringLiteral("Uthossz"), QStringLiteral("1"), {7800, 4650, 975, 255},
                 form::Look().tip(form::Texts::tr("Mérési út hossza")).bordered().right());
    page.Tures = addTextBox(
        canvas, QStringLiteral("Tures"), QStringLiteral("1"), {2640, 5167, 615, 420},
        form::Look().tip(form::Texts::tr("Végállás pontatlansági kompenzáció")).size(12).centred());
    // Unlike the step count, the tolerance may be 0. The start value 1 repeats the text of Tures.
    page.Turesfolle = window::form::addSpinButton(canvas, QStringLiteral("Turesfolle"), 0, 255, 1,
                                                  {3240, 5167, 255, 420});
}

void buildUploadArea(QWidget* canvas, MotorSetupPage& page) {
    window::form::addLabel(canvas, QStringLiteral("Label31"), form::Texts::tr("Rendszer:"),
                           {4800, 5040, 0, 0});
    const QString fullStepTip = form::Texts::tr("Fél és egész léptetési rendszer váltása.");
    const std::array<const char*, 3> axes{"X", "Y", "Z"};
    // One switch per axis, 240 twips apart, at 5040, 5280 and 5520; the names come out as Xegesz,
    // Yegesz and Zegesz.
    for (std::size_t axis = 0; axis < axes.size(); ++axis) {
        page.egesz[axis] = addCheckBox(canvas, QStringLiteral("%1egesz").arg(axes[axis]),
                                       form::Texts::tr("%1 - egész léptetés").arg(axes[axis]),
                                       {5640, 5040 + 240 * static_cast<int>(axis), 1695, 255},
                                       form::Look().tip(fullStepTip));
    }
    // Starts disabled to match the Vorel start state; applying the Tamax edition enables it.
    page.Letolt = addPictureButton(
        canvas, QStringLiteral("Letolt"), form::Texts::tr("Feltöltés (PC-Link)"),
        QStringLiteral("upload_arrow.svg"), {7440, 5010, 1695, 735},
        form::Look().tip(form::Texts::tr("Setup adatok feltöltése a vezérlőbe!")).disabled());
    window::form::addLabel(canvas, QStringLiteral("Label22"),
                           form::Texts::tr("Adatátvitel állapota:"), {3720, 5910, 0, 0});
    page.Bar = window::form::addProgressBar(canvas, QStringLiteral("Bar"), 0, 100,
                                            {5280, 5880, 3855, 255});
    // This label and Verz start hidden. FirmwareEdition changes only whether they are enabled and
    // the text of Verz, so selecting an edition does not make them appear.
    page.Label15 = addLabel(canvas, QStringLiteral("Label15"), form::Texts::tr("Firmware verzió:"),
                            {240, 5910, 0, 0}, form::Look().hidden());
    page.Verz =
        addLabel(canvas, QStringLiteral("Verz"), QStringLiteral("???"), {1560, 5880, 975, 255},
                 infoBackground(form::Look()
                                    .tip(form::Texts::tr("Betöltött Firmware verzió"))
                                    .bordered()
                                    .centred()
                                    .hidden()));
}

// Names for a screen reader where a control shows no caption of its own, the captions beside
// the text boxes tied to them, and the Tab key walking the page in reading order: the grid row by
// row, then the tuning figures, the step switches and the upload.
void makeAccessible(QWidget* canvas, const MotorSetupPage& page) {
    // Collects the controls in the order the Tab key is to visit them; nothing is applied until
    // the list is complete.
    QList<QWidget*> chain;
    // The grid was built column by column, so its creation order would lead down each column. With
    // the axis outside, the chain runs along a row instead: indices 0, 3, 6, 9 for X, then 1, 4,
    // 7, 10 for Y.
    for (std::size_t axis = 0; axis < kAxisLetters.size(); ++axis) {
        for (std::size_t kind = 0; kind < kKindNames.size(); ++kind) {
            const auto index = static_cast<std::size_t>(
                params::valueIndex(static_cast<Kind>(kind), static_cast<Axis>(axis)));
            const QString name =
                form::Texts::tr("%1 tengely %2").arg(kAxisLetters[axis], kKindNames[kind]);
            page.FolLe[index]->setAccessibleName(name);
            // Box and spin button need different names to be told apart: "X tengely TF" is the
            // spin button, and the box adds the suffix.
            page.valueBox[index]->setAccessibleName(name + form::Texts::tr(" értéke"));
            // The box is read-only, so the spin button alone is the Tab stop for each value.
            window::form::keepOutOfTabChain(page.valueBox[index]);
            chain << page.FolLe[index];
        }
    }
    canvas->findChild<QLabel*>(QStringLiteral("Picture1_0"))
        ->setAccessibleName(form::Texts::tr("Léptetőmotor fényképe"));

    page.Funkcio->setAccessibleName(form::Texts::tr("Speciális funkciók"));
    // Captions are passed by object name, so renaming a label in the builders' tables has to be
    // followed here.
    window::form::tieCaption(canvas, QStringLiteral("Label5"), page.Funkcio);
    page.Ut->setAccessibleName(form::Texts::tr("Tuningút lépésszám értéke"));
    window::form::tieCaption(canvas, QStringLiteral("Label7"), page.Ut);
    page.Utfolle->setAccessibleName(form::Texts::tr("Tuningút lépésszám"));
    page.Spm->setAccessibleName(form::Texts::tr("Egy lépés útja (mm/Step)"));
    window::form::tieCaption(canvas, QStringLiteral("Label8"), page.Spm);
    page.Tures->setAccessibleName(form::Texts::tr("Tűrés értéke"));
    window::form::tieCaption(canvas, QStringLiteral("Label11"), page.Tures);
    page.Turesfolle->setAccessibleName(form::Texts::tr("Tűrés"));
    page.Bar->setAccessibleName(form::Texts::tr("Adatátvitel állapota"));
    window::form::tieCaption(canvas, QStringLiteral("Label22"), page.Bar);

    // Here the text boxes are Tab stops as well as their spin buttons, unlike in the grid. Uthossz
    // is left out because it is a label that only shows a result.
    chain << page.Funkcio << page.Ut << page.Utfolle << page.Spm << page.Tures << page.Turesfolle;
    for (QCheckBox* box : page.egesz) {
        chain << box;
    }
    // Qt passes over a disabled widget when Tab is pressed, so the button can stay in the chain
    // while uploading is not allowed.
    chain << page.Letolt;
    window::form::setTabChain(chain);
}

}  // namespace

// Index 7 is of kind T2, so its name is "T2_7": the number is the whole value index, not the axis.
// The index must lie within the value grid, since the name table is read without a check.
QString valueBoxName(int index) {
    return QStringLiteral("%1_%2")
        .arg(kKindNames[static_cast<std::size_t>(params::kindOf(index))])
        .arg(index);
}

MotorSetupPage buildMotorSetupPage(QWidget* canvas) {
    MotorSetupPage page;
    buildSketch(canvas, page);
    buildValueGrid(canvas, page);
    buildFigureFrames(canvas, page);
    buildSpecialFunctions(canvas, page);
    buildUploadArea(canvas, page);
    // Must come last: it dereferences page pointers that the builders above fill in and looks up
    // captions they create.
    makeAccessible(canvas, page);
    return page;
}

}  // namespace quellar::window::motor_setup
