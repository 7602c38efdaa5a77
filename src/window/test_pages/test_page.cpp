#include "window/test_pages/test_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/port/lpt_address.h"
#include "window/form/form_builder.h"
#include "window/form/keyboard_order.h"
#include "window/form/line_shape.h"
#include "window/form/texts.h"
#include "window/test_pages/lpt_list.h"
#include "window/test_pages/page_controls.h"

namespace quellar::window::test_pages {

namespace {

struct JogRow {
    const char* picture;
    form::Place place;
    const char* tip;
    const char* spokenName;  // the arrow put in words, for a screen reader
};

// Up and down for X, left and right for Y, and the Z arrows drawn in perspective.
constexpr std::array<JogRow, 6> kJogButtons{{
    {"arrow_up.svg",
     {1080, 720, 735, 615},
     QT_TRANSLATE_NOOP("Quellar", "X tengely"),
     QT_TRANSLATE_NOOP("Quellar", "X tengely fel")},
    {"arrow_down.svg",
     {1080, 1920, 735, 615},
     QT_TRANSLATE_NOOP("Quellar", "X tengely"),
     QT_TRANSLATE_NOOP("Quellar", "X tengely le")},
    {"arrow_left.svg",
     {360, 1320, 735, 615},
     QT_TRANSLATE_NOOP("Quellar", "Y tengely"),
     QT_TRANSLATE_NOOP("Quellar", "Y tengely balra")},
    {"arrow_right.svg",
     {1800, 1320, 735, 615},
     QT_TRANSLATE_NOOP("Quellar", "Y tengely"),
     QT_TRANSLATE_NOOP("Quellar", "Y tengely jobbra")},
    {"arrow_z_up.svg",
     {2760, 720, 735, 615},
     QT_TRANSLATE_NOOP("Quellar", "Z tengely"),
     QT_TRANSLATE_NOOP("Quellar", "Z tengely fel")},
    {"arrow_z_down.svg",
     {2760, 1920, 735, 615},
     QT_TRANSLATE_NOOP("Quellar", "Z tengely"),
     QT_TRANSLATE_NOOP("Quellar", "Z tengely le")},
}};

struct LineRow {
    const char* name;
    int x1, y1, x2, y2;
};

// A sketch of the three axes: vertical Z, horizontal Y, slanted X.
constexpr std::array<LineRow, 3> kAxisLines{{
    {"Line12", 600, 2880, 600, 4560},
    {"Line13", 6960, 4560, 600, 4560},
    {"Line14", 2280, 2880, 600, 4560},
}};

struct CaptionRow {
    const char* caption;
    int left;
    int top;
};

constexpr std::array<CaptionRow, 3> kAxisNames{{
    {"Z", 600, 2640},
    {"Y", 7080, 4440},
    {"X", 2280, 2640},
}};

constexpr std::array<CaptionRow, 3> kInvertBoxes{{
    {QT_TRANSLATE_NOOP("Quellar", "X invertálása"), 360, 4800},
    {QT_TRANSLATE_NOOP("Quellar", "Y invertálása"), 360, 5040},
    {QT_TRANSLATE_NOOP("Quellar", "Z invertálása"), 360, 5280},
}};

// Inside Frame4, all at Left 120 and 1335 wide.
constexpr int kFrame4Left = 120;
constexpr int kFrame4Width = 1335;
// The bit boxes run 60 twips wider than the form's 1335: in the free sans-serif font the
// longest caption, " 1. Bit  Spindle", needs two pixels more.
constexpr int kBitBoxWidth = 1395;
constexpr std::array<int, 9> kBitTops{600, 840, 1080, 1320, 1560, 1800, 2040, 2280, 3000};

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QPushButton* addToggleButton(QWidget* parent, const QString& name, const QString& caption,
                             form::Place where, const form::Look& look) {
    QPushButton* button = addButton(parent, name, caption, where, look);
    button->setCheckable(true);
    return button;
}

QListWidget* addLptList(QWidget* canvas) {
    auto* list = new LptList(canvas);
    list->setObjectName(QStringLiteral("LPT"));
    for (const std::string_view item : port::kStandardLptItems) {
        list->addItem(QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size())));
    }
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setGeometry(toPixels(form::Place{7800, 675, 1335, 645}));
    list->setToolTip(form::Texts::tr("Nyomtató port címe"));
    // Three rows must fit the box as on the form, without a scroll bar.
    const int rowHeight = (list->height() - 2 * list->frameWidth()) / list->count();
    for (int row = 0; row < list->count(); ++row) {
        list->item(row)->setSizeHint(QSize(0, rowHeight));
    }
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

void buildFrame4(QWidget* canvas, TestPage& page) {
    page.Frame4 =
        addFrame(canvas, QStringLiteral("Frame4"), form::Texts::tr("Direkt bit beállítás:"),
                 form::Place{7560, 1440, 1575, 4575});
    QWidget* frame = page.Frame4;
    const form::Look heading = form::Look().bold().centred();
    page.Cim1 = addLabel(frame, QStringLiteral("Cim1"), form::Texts::tr("Cím"),
                         form::Place{kFrame4Left, 360, kFrame4Width, 255}, heading);
    for (std::size_t i = 0; i < page.Bitcim.size(); ++i) {
        const form::Look look = i == 8 ? form::Look().tip(form::Texts::tr("Relé")) : form::Look();
        page.Bitcim[i] =
            addCheckBox(frame, QStringLiteral("Bitcim_%1").arg(i), QStringLiteral("Check1"),
                        form::Place{kFrame4Left, kBitTops[i], kBitBoxWidth, 255}, look);
    }
    page.Cim2 = addLabel(frame, QStringLiteral("Cim2"), form::Texts::tr("Cím"),
                         form::Place{kFrame4Left, 2760, kFrame4Width, 255}, heading);
    page.Kuld = addButton(frame, QStringLiteral("Kuld"), form::Texts::tr("Kiküldés"),
                          form::Place{kFrame4Left, 3360, kFrame4Width, 495},
                          form::Look().tip(form::Texts::tr("Bitek kiüldése")));
    page.Torles = addButton(frame, QStringLiteral("Torles"), form::Texts::tr("0 (low) Kiküldés"),
                            form::Place{kFrame4Left, 3960, kFrame4Width, 495},
                            form::Look().tip(form::Texts::tr("Bitek nullázása")));
}

// Names for a screen reader where a control shows no caption of its own, and the Tab key walking
// the page a column at a time: the generator on the left from the jog buttons down to
// `Impulzus`, then the port list and the direct bit output on the right.
void makeAccessible(const TestPage& page) {
    QList<QWidget*> chain;
    for (std::size_t i = 0; i < kJogButtons.size(); ++i) {
        page.Mozg[i]->setAccessibleName(form::Texts::tr(kJogButtons[i].spokenName));
        chain << page.Mozg[i];
    }
    page.Picture2_0->setAccessibleName(form::Texts::tr("Vezérlőkártya fényképe"));
    page.LPT->setAccessibleName(form::Texts::tr("LPT port"));
    page.Seb->setAccessibleName(form::Texts::tr("Sebesség (lépés/másodperc)"));
    page.Label18->setBuddy(page.Seb);

    chain << page.SpindleGomb;
    for (QCheckBox* box : page.Invert) {
        chain << box;
    }
    chain << page.Seb << page.Impulzus << page.LPT;
    for (QCheckBox* box : page.Bitcim) {
        chain << box;
    }
    chain << page.Kuld << page.Torles;
    window::form::setTabChain(chain);
}

}  // namespace

TestPage buildTestPage(QWidget* canvas) {
    TestPage page;
    page.Label20 = addLabel(
        canvas, QStringLiteral("Label20"), form::Texts::tr("Szolid vezérlési teszt"),
        form::Place{3690, 360},
        form::Look().family(QStringLiteral("Arial")).size(9.75).bold().fore(QColor(255, 0, 0)));
    for (std::size_t i = 0; i < kJogButtons.size(); ++i) {
        const JogRow& row = kJogButtons[i];
        page.Mozg[i] =
            addIconButton(canvas, QStringLiteral("Mozg_%1").arg(i), text(row.picture), row.place,
                          form::Look().tip(form::Texts::tr(row.tip)).disabled());
    }
    page.SpindleGomb =
        addToggleButton(canvas, QStringLiteral("SpindleGomb"), form::Texts::tr("Marómotor (relé)"),
                        form::Place{3840, 720, 1455, 615}, form::Look().disabled());
    page.Picture2_0 = addPicture(
        canvas, QStringLiteral("Picture2_0"), QStringLiteral("driver_board.svg"),
        form::Place{5400, 1920, 1590, 930},
        form::Look().tip(form::Texts::tr("Kommunikáció módja PCB verziójának megfelelően!")));
    page.PCBV = addLabel(canvas, QStringLiteral("PCBV"), form::Texts::tr("Verzió"),
                         form::Place{5400, 2880, 1605, 195}, form::Look().centred());
    page.Label19 = addLabel(canvas, QStringLiteral("Label19"), form::Texts::tr("LPT port:"),
                            form::Place{6960, 900});
    page.LPT = addLptList(canvas);

    for (std::size_t i = 0; i < kAxisLines.size(); ++i) {
        const LineRow& row = kAxisLines[i];
        page.axisLines[i] =
            window::form::addLine(canvas, text(row.name), row.x1, row.y1, row.x2, row.y2);
    }
    const form::Look axisName = form::Look().family(QStringLiteral("Arial")).size(11.25).bold();
    for (std::size_t i = 0; i < kAxisNames.size(); ++i) {
        const CaptionRow& row = kAxisNames[i];
        page.Label16[i] = addLabel(canvas, QStringLiteral("Label16_%1").arg(i), text(row.caption),
                                   form::Place{row.left, row.top}, axisName);
    }
    for (std::size_t i = 0; i < kInvertBoxes.size(); ++i) {
        const CaptionRow& row = kInvertBoxes[i];
        page.Invert[i] =
            addCheckBox(canvas, QStringLiteral("Invert_%1").arg(i), form::Texts::tr(row.caption),
                        form::Place{row.left, row.top, 1320, 345},
                        form::Look().tip(form::Texts::tr("irány váltás")));
    }

    page.Label18 = addLabel(canvas, QStringLiteral("Label18"), form::Texts::tr("Sebesség:"),
                            form::Place{3240, 4875});
    page.Seb = addTextBox(canvas, QStringLiteral("Seb"), QStringLiteral("100"),
                          form::Place{4080, 4830, 1095, 285}, form::Look().centred());
    page.Label17 = addLabel(canvas, QStringLiteral("Label17"), form::Texts::tr("Lépés/másodperc"),
                            form::Place{5280, 4875});
    page.Impulzus =
        addToggleButton(canvas, QStringLiteral("Impulzus"), form::Texts::tr("Impulzus engedély"),
                        form::Place{3840, 5280, 1575, 495},
                        form::Look().tip(form::Texts::tr("Impulzus generátor ingedélyezése")));
    page.Label30 = addLabel(
        canvas, QStringLiteral("Label30"), form::Texts::tr("Ne használja PC-Link módban!"),
        form::Place{240, 5880},
        form::Look()
            .fore(QColor(192, 0, 0))
            .tip(form::Texts::tr("A teszt összeakadhat a PC-Link alatti kommunikációval!")));

    buildFrame4(canvas, page);
    makeAccessible(page);
    return page;
}

}  // namespace quellar::window::test_pages
