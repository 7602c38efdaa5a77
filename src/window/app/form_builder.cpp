/*
 * Creates the form's controls as children of a given parent, which owns them, and positions them
 * from twip coordinates. The widget functions build the Qt object and hand it to place(), which
 * names it, applies its Look and then sets its geometry. addLine() bypasses place() because a line
 * has endpoints and no Look.
 */
#include "app/form_builder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/line_shape.h"

namespace quellar::window {

namespace {

template <typename Widget>
Widget* place(Widget* widget, const QString& name, Place where, const Look& look) {
    widget->setObjectName(name);
    applyLook(widget, look);
    // The Look is applied before this because adjustSize() measures the text in the widget's
    // current font. A 0 in either dimension hands both to the content: Place{7200, 6240, 0, 0}
    // fixes only the corner.
    if (where.width == 0 || where.height == 0) {
        widget->adjustSize();
        widget->move(toPixels(where.left, where.top));
    } else {
        widget->setGeometry(toPixels(where));
    }
    return widget;
}

}  // namespace

// Family and size fall back to `base` when the spec leaves them empty or not positive, but bold
// and italic are always overwritten: a bold base turns regular unless the spec asks for bold too.
QFont fontOf(const FontSpec& spec, const QFont& base) {
    QFont font = base;
    if (!spec.family.isEmpty()) {
        font.setFamily(spec.family);
    }
    if (spec.pointSize > 0) {
        font.setPointSizeF(spec.pointSize);
    }
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

void applyLook(QWidget* widget, const Look& look) {
    if (!look.toolTip.isEmpty()) {
        widget->setToolTip(look.toolTip);
    }
    widget->setFont(fontOf(look.font, widget->font()));
    QPalette palette = widget->palette();
    // Labels draw their text with WindowText, edit boxes with Text and buttons with ButtonText;
    // setting all three lets one Look serve these kinds alike.
    if (look.foreground) {
        palette.setColor(QPalette::WindowText, *look.foreground);
        palette.setColor(QPalette::Text, *look.foreground);
        palette.setColor(QPalette::ButtonText, *look.foreground);
    }
    if (look.background) {
        palette.setColor(QPalette::Window, *look.background);
        palette.setColor(QPalette::Base, *look.background);
        palette.setColor(QPalette::Button, *look.background);
        // A child widget such as a label does not paint its Window colour unless this is on.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setAlignment(look.alignment);
        if (look.border) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
        }
    } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        box->setAlignment(look.alignment);
    }
    widget->setEnabled(look.enabled);
    widget->setVisible(look.visible);
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, Place where,
                 const Look& look) {
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    return place(label, name, where, look);
}

QLineEdit* addTextBox(QWidget* parent, const QString& name, const QString& text, Place where,
                      const Look& look) {
    return place(new QLineEdit(text, parent), name, where, look);
}

QCheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& caption, Place where,
                       const Look& look) {
    return place(new QCheckBox(caption, parent), name, where, look);
}

QRadioButton* addOption(QWidget* parent, const QString& name, const QString& caption, Place where,
                        const Look& look) {
    return place(new QRadioButton(caption, parent), name, where, look);
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, Place where,
                       const Look& look) {
    return place(new QPushButton(caption, parent), name, where, look);
}

QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& caption, Place where,
                    const Look& look) {
    return place(new QGroupBox(caption, parent), name, where, look);
}

QLabel* addPicture(QWidget* parent, const QString& name, const QString& picture, Place where,
                   const Look& look) {
    auto* box = new QLabel(parent);
    const QRect pixels = toPixels(where);
    // The icon is rendered for the pixel size of `where`, so a picture, unlike a label, needs a
    // real width and height from the caller.
    box->setPixmap(QIcon(QStringLiteral(":/pictures/") + picture).pixmap(pixels.size()));
    box->setAlignment(Qt::AlignCenter);
    return place(box, name, where, look);
}

LineShape* addLine(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2,
                   QColor colour, int widthPixels, bool visible) {
    // The endpoints are converted to pixels, while `widthPixels` is passed on unconverted.
    auto* line = new LineShape(parent, toPixels(x1, y1), toPixels(x2, y2), colour, widthPixels);
    line->setObjectName(name);
    line->setVisible(visible);
    return line;
}

}  // namespace quellar::window
