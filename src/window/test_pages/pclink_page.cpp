/*
 * Builds the page in code from positions given in twips. One routine makes the three motor frames
 * from a table, a second makes the load frame with its warning, and a last pass sets screen-reader
 * names and the Tab order through the pointers the first two stored in the page struct. One index
 * ties the terminals together: `k` is an option's place in `phaseOptions()`, its place in `page.L`
 * and its id in the button group, so a handler can go from one to another without a lookup.
 * Nothing here sends to the board.
 */
#include "window/test_pages/pclink_page.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/i18n/language.h"
#include "window/form/form_builder.h"
#include "window/form/keyboard_order.h"
#include "window/form/texts.h"
#include "window/test_pages/page_controls.h"
#include "window/widgets/led_bar.h"

namespace quellar::window::test_pages {

namespace {

struct MotorFrameRow {
    const char* name;
    const char* caption;
    form::Place place;
    int pictureLeft;  // picture and Leptet
    int optionLeft;   // Label26 and the options
};

// The frames span 240 to 3015, 3240 to 6135 and 6360 to 9135 twips, with gaps of 225. The middle
// one is 120 wider and its contents sit 120 further right, hence the two left offsets per row. The
// captions are only marked for translation here; `buildMotorFrame` translates them when the page
// is built.
constexpr std::array<MotorFrameRow, 3> kMotorFrames{{
    {"Frame5",
     QT_TRANSLATE_NOOP("Quellar", "X Motor Gerjesztés:"),
     {240, 840, 2775, 3135},
     120,
     1320},
    {"Frame6",
     QT_TRANSLATE_NOOP("Quellar", "Y Motor Gerjesztés:"),
     {3240, 840, 2895, 3135},
     240,
     1440},
    {"Frame7",
     QT_TRANSLATE_NOOP("Quellar", "Z Motor Gerjesztés:"),
     {6360, 840, 2775, 3135},
     120,
     1320},
}};

// The option rows of a frame, top to bottom. `L` counts down the X frame (0..6) but up the Y
// (13..7) and Z (20..14) frames, so each frame lists L1, "+", L2, L3, "+", L4, "Ki" from the top.
constexpr std::array<int, 7> kOptionTops{1080, 1320, 1560, 1800, 2040, 2280, 2640};
// Row `r` of a frame holds option `kTopOption + kOptionStep * r`. The last row, `r` = 6, gives 0 +
// 6 = 6 for X, 13 - 6 = 7 for Y and 20 - 6 = 14 for Z, so the three frames cover 0 to 20 without
// overlap.
constexpr std::array<std::size_t, 3> kTopOption{0, 13, 20};
constexpr std::array<int, 3> kOptionStep{1, -1, -1};

const QColor kYellow{255, 255, 0};
const QColor kRed{255, 0, 0};
const QColor kDarkRed{192, 0, 0};

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

form::Look arial9() {
    return form::Look().family(QStringLiteral("Arial")).size(9);
}

// A frame with a caption font of its own would hand that font down to its controls; they keep
// the window's font, as on the form.
form::Look windowFont(const QWidget* canvas) {
    // `pointSizeF` is -1 for a font sized in pixels, so the canvas needs a font set in points.
    return form::Look().family(canvas->font().family()).size(canvas->font().pointSizeF());
}

// Fills slot `axis` of each per-axis array and that motor's seven entries of `page.L`. Positions
// of the inner controls count from the frame's corner, not the canvas.
void buildMotorFrame(QWidget* canvas, std::size_t axis, PcLinkPage& page) {
    const MotorFrameRow& row = kMotorFrames[axis];
    QGroupBox* frame =
        addFrame(canvas, text(row.name), form::Texts::tr(row.caption), row.place, arial9());
    page.motorFrames[axis] = frame;
    const form::Look plain = windowFont(canvas);
    page.Picture1[axis] = addPicture(frame, QStringLiteral("Picture1_%1").arg(axis + 1),
                                     QStringLiteral("stepper_motor.svg"),
                                     form::Place{row.pictureLeft, 240, 930, 870}, plain);
    page.Leptet[axis] =
        addButton(frame, QStringLiteral("Leptet_%1").arg(axis), form::Texts::tr("Léptetés"),
                  form::Place{row.pictureLeft, 1560, 975, 495}, plain);
    page.Label26[axis] =
        addLabel(frame, QStringLiteral("Label26_%1").arg(axis),
                 form::Texts::tr("Fázis (sorkapocs)"), form::Place{row.optionLeft, 600}, plain);

    // The group makes the seven options exclusive and reports changes by id. As a child of the
    // frame it is deleted with it.
    auto* group = new QButtonGroup(frame);
    group->setObjectName(QStringLiteral("phaseGroup_%1").arg(axis));
    page.phaseGroups[axis] = group;
    const auto options = diagnostics::phaseOptions();
    for (std::size_t r = 0; r < kOptionTops.size(); ++r) {
        // The sum is done in `int` because the step can be negative; the result is never below 0.
        // For Y, row 2 gives 13 - 2 = 11.
        const auto k = static_cast<std::size_t>(static_cast<int>(kTopOption[axis]) +
                                                kOptionStep[axis] * static_cast<int>(r));
        const diagnostics::PhaseOption& option = options[k];
        form::Look look = plain;
        // A terminal without a coil has nothing to energise, so it is shown for orientation but
        // cannot be chosen.
        if (!option.coil) {
            look.disabled();
        }
        QRadioButton* button =
            addOption(frame, QStringLiteral("L_%1").arg(k),
                      QString::fromStdString(i18n::translate("Quellar", option.caption)),
                      form::Place{row.optionLeft, kOptionTops[r], 1215, 255}, look);
        // The id is the index over all three motors, not the row: the top option of the Z frame
        // has id 20. A handler therefore needs no axis to know which terminal was meant.
        group->addButton(button, static_cast<int>(k));
        page.L[k] = button;
    }
    // Needs the finished loop, since the off option is one of the buttons just made.
    // `PhaseTestPanel` connects to the groups of a built page, so this first selection sends no
    // bytes.
    page.L[diagnostics::offOption(static_cast<board::Axis>(axis))]->setChecked(true);
}

// A permission box on its coloured ground; the box itself stays white as on the form. It is 2700
// twips wide rather than 2520: the free sans-serif font runs a little wider than the form's.
QCheckBox* addPermissionBox(QWidget* frame, const QString& name, const QString& caption, int top,
                            QColor ground) {
    // The right edge is 6120 + 2700 = 8820, inside the 8895 twips of `Frame8`; only 75 are left
    // for a longer caption.
    QCheckBox* box = addCheckBox(frame, name, caption, form::Place{6120, top, 2700, 345},
                                 form::Look().back(ground));
    QPalette palette = box->palette();
    // `Base` is the fill of the tick box. It is put back after the look has been applied, so the
    // ground colour cannot replace it.
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    box->setPalette(palette);
    return box;
}

// Frame and label both start disabled, which is the dark state of the warning. Their dark red and
// yellow show only when they are enabled.
void buildWarning(QWidget* frame8, PcLinkPage& page) {
    page.Figy = addFrame(frame8, QStringLiteral("Figy"), form::Texts::tr("FIGYELEM !"),
                         form::Place{6120, 240, 2535, 975}, arial9().fore(kDarkRed).disabled());
    // Must follow the look: the function copies the palette as it stands and replaces just the
    // disabled text colour, which keeps the dark red for later.
    greyWhenDisabled(page.Figy);
    page.Figy2 = addLabel(
        page.Figy, QStringLiteral("Figy2"),
        form::Texts::tr("Tápegység és huzalozás károsodási veszély! Fokozott figyelmet igényel!"),
        form::Place{120, 240, 2355, 675}, arial9().bold().fore(kYellow).centred().disabled());
    page.Figy2->setWordWrap(true);
    greyWhenDisabled(page.Figy2);
}

void buildLoadFrame(QWidget* canvas, PcLinkPage& page) {
    // 240 + 8895 = 9135, the same right edge as the Z motor frame above.
    page.Frame8 =
        addFrame(canvas, QStringLiteral("Frame8"), form::Texts::tr("Tápegység terhelési teszt:"),
                 form::Place{240, 3960, 8895, 2175});
    QWidget* frame = page.Frame8;
    page.TapFel =
        addPictureButton(frame, QStringLiteral("TapFel"), form::Texts::tr("Terhelés"),
                         QStringLiteral("load_box.svg"), form::Place{120, 240, 1575, 735});
    page.TapStop = addIconButton(frame, QStringLiteral("TapStop"), QStringLiteral("stop_sign.svg"),
                                 form::Place{120, 1320, 1575, 735});

    page.LEDsav = new widgets::LedBar(frame);
    page.LEDsav->setObjectName(QStringLiteral("LEDsav"));
    // The bar is created directly rather than by a form builder function, so its name and its
    // conversion from twips to pixels are done by hand.
    page.LEDsav->setGeometry(toPixels(form::Place{2160, 240, 375, 1815}));
    page.Label25[1] = addLabel(frame, QStringLiteral("Label25_1"), QStringLiteral("200%"),
                               form::Place{2640, 120, 465, 255});
    // 255 twips wide rather than 225: "0%" in the free sans-serif font needs one pixel more.
    page.Label25[0] = addLabel(frame, QStringLiteral("Label25_0"), QStringLiteral("0%"),
                               form::Place{2640, 1920, 255, 195});

    page.Taptext = addTextBox(frame, QStringLiteral("Taptext"), QStringLiteral("0%"),
                              form::Place{3480, 600, 1815, 675},
                              form::Look()
                                  .family(QStringLiteral("Arial"))
                                  .size(24)
                                  .bold()
                                  .back(Qt::black)
                                  .fore(QColor(0, 255, 0))
                                  .centred());
    // The program writes the load here; the operator cannot.
    page.Taptext->setReadOnly(true);
    page.Label28 = addLabel(
        frame, QStringLiteral("Label28"), form::Texts::tr("Terhelés"),
        form::Place{3480, 1320, 1815, 405},
        form::Look().family(QStringLiteral("Arial")).size(14.25).bold().bordered().centred());
    page.TulH = addPermissionBox(frame, QStringLiteral("TulH"),
                                 form::Texts::tr("Túlterhelés engedély 150%-ig!"), 1320, kYellow);
    page.Teh200 = addPermissionBox(frame, QStringLiteral("Teh200"),
                                   form::Texts::tr("Túlterhelés engedély 200%-ig!"), 1680, kRed);
    buildWarning(frame, page);
}

// Names for a screen reader where a control shows no caption of its own (inside a frame it would
// otherwise borrow the frame's caption), and the Tab key walking the motor frames from left to
// right, each from `Leptet` to its selected terminal, then the load test.
void makeAccessible(const PcLinkPage& page) {
    QList<QWidget*> chain;
    for (std::size_t axis = 0; axis < kMotorFrames.size(); ++axis) {
        page.Picture1[axis]->setAccessibleName(form::Texts::tr("Léptetőmotor fényképe"));
        chain << page.Leptet[axis];
        for (std::size_t r = 0; r < kOptionTops.size(); ++r) {
            // Uses the row formula of `buildMotorFrame`, so the chain follows the screen from top
            // to bottom: `L[13]` down to `L[7]` for Y. All seven options go in because the
            // selected one, and the Tab stop with it, changes later. A change to the row order
            // must be made in both places.
            chain << page.L[static_cast<std::size_t>(static_cast<int>(kTopOption[axis]) +
                                                     kOptionStep[axis] * static_cast<int>(r))];
        }
        window::form::tabStopOnSelectedOption(page.phaseGroups[axis]);
    }
    page.TapStop->setAccessibleName(form::Texts::tr("Terhelés leállítása"));
    page.LEDsav->setAccessibleName(form::Texts::tr("Terhelés szintje"));
    page.Taptext->setAccessibleName(form::Texts::tr("Terhelés értéke"));
    // The box is read-only, so a Tab stop there would give the operator nothing to do.
    window::form::keepOutOfTabChain(page.Taptext);
    page.Figy->setAccessibleName(page.Figy->title());

    chain << page.TapFel << page.TapStop << page.TulH << page.Teh200;
    window::form::setTabChain(chain);
}

}  // namespace

// The returned struct holds plain pointers. The controls belong to the canvas and its frames, so a
// copy of the struct is cheap, but none may be used after the canvas is gone.
PcLinkPage buildPcLinkPage(QWidget* canvas) {
    PcLinkPage page;
    page.Label24 = addLabel(
        canvas, QStringLiteral("Label24"),
        form::Texts::tr(
            "Motor egyirányú forgásához tartozó helyes fázis sorrend keresés és FET teszt."),
        form::Place{1268, 360},
        form::Look().family(QStringLiteral("Arial")).size(9.75).fore(QColor(0, 128, 0)));
    page.Label27 =
        addLabel(canvas, QStringLiteral("Label27"),
                 form::Texts::tr("Használatához a vezérlőt állítsa át PC-Link üzemmódba!"),
                 form::Place{2715, 600}, form::Look().fore(kRed));
    for (std::size_t axis = 0; axis < kMotorFrames.size(); ++axis) {
        buildMotorFrame(canvas, axis, page);
    }
    buildLoadFrame(canvas, page);
    // Comes last because it dereferences controls from both builders; until they have run, those
    // pointers are null.
    makeAccessible(page);
    return page;
}

}  // namespace quellar::window::test_pages
