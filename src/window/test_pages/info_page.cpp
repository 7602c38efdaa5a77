/*
 * Places two headings, a picture and a read-only text box on the canvas and returns pointers to
 * them, leaving the text box empty.
 */
#include "window/test_pages/info_page.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "window/form/form_builder.h"
#include "window/form/texts.h"

namespace quellar::window::test_pages {

namespace {

// The canvas is the box's parent and deletes it, so the returned pointer must not be deleted or
// used after the canvas is gone.
QPlainTextEdit* addInfoBox(QWidget* canvas) {
    auto* box = new QPlainTextEdit(canvas);
    box->setObjectName(QStringLiteral("InfoT"));
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The operator can click into the text to select and copy it, but Tab passes it by.
    box->setFocusPolicy(Qt::ClickFocus);
    // Once the box has been clicked, Tab moves the focus on instead of being kept by the editor.
    box->setTabChangesFocus(true);
    box->setFont(
        window::form::fontOf({.family = QStringLiteral("Arial"), .pointSize = 8.25}, box->font()));
    // Changes a copy of the box's own palette, so only the background takes the tooltip colour and
    // the other roles stay.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    box->setPalette(palette);
    box->setGeometry(toPixels(form::Place{240, 1320, 8895, 4815}));
    return box;
}

}  // namespace

InfoPage buildInfoPage(QWidget* canvas) {
    const form::Look heading = form::Look().family(QStringLiteral("Times New Roman")).size(18);
    InfoPage page;
    page.Label29_0 = addLabel(canvas, QStringLiteral("Label29_0"), QStringLiteral("Vorel CNC"),
                              form::Place{1080, 630}, heading);
    page.Picture2_1 =
        addPicture(canvas, QStringLiteral("Picture2_1"), QStringLiteral("driver_board.svg"),
                   form::Place{3900, 360, 1590, 930});
    page.Label29_1 = addLabel(canvas, QStringLiteral("Label29_1"), form::Texts::tr("PWM Vezérlő"),
                              form::Place{6360, 630}, heading);
    page.InfoT = addInfoBox(canvas);
    // Neither the picture nor the box has a caption of its own, so screen readers are given these
    // names.
    page.Picture2_1->setAccessibleName(form::Texts::tr("Vezérlőkártya fényképe"));
    page.InfoT->setAccessibleName(form::Texts::tr("Info.txt tartalma"));
    return page;
}

}  // namespace quellar::window::test_pages
