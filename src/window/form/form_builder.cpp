/*
 * Creates the form's controls as children of a given parent, which owns them through Qt's object
 * tree. A builder sets what is particular to its kind of widget and hands it to place(), which
 * names it, applies the look and then gives it a position and size in pixels. applyLook() gets the
 * font from fontOf(), which lays the wished font over the one the widget already has. Lines bypass
 * this path, because their geometry follows from their end points.
 */
#include "window/form/form_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "window/form/classic_frame_style.h"
#include "window/form/fonts.h"
#include "window/form/line_shape.h"
#include "window/widgets/spin_button.h"

namespace quellar::window::form {

namespace {

// Qt puts a button's icon beside its caption; the form's graphical buttons show the picture
// filling the face with the caption on one line underneath.
class PictureButton : public QPushButton {
  public:
    PictureButton(const QString& caption, const QIcon& picture, QWidget* parent)
        : QPushButton(caption, parent) {
        setIcon(picture);
    }

  protected:
    // Paints in layers: the style's empty bevel, the picture, the caption, then the focus frame.
    // The style still decides the face and the content area, so the button matches its plain
    // neighbours.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Text and icon are cleared in the option, a local copy, so that the style draws neither.
        // icon() and text() still return the real ones for the steps below.
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButtonBevel, option);

        QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        if (isDown()) {
            // A pressed button shifts its content by one pixel. Moving the whole area before it is
            // divided keeps picture and caption together.
            content.translate(1, 1);
        }
        const int textHeight = fontMetrics().height();
        // The caption gets one text line at the bottom and the picture the rest: a content area 60
        // pixels high with a 13 pixel font leaves 47 for the picture.
        const QRect pictureArea(content.left(), content.top(), content.width(),
                                content.height() - textHeight);
        // QRect::bottom() is the last row inside the rectangle, so the + 1 starts the caption on
        // the next row. With the content at top 0 and a picture 47 high, bottom() is 46 and the
        // caption starts at 47.
        const QRect captionArea(content.left(), pictureArea.bottom() + 1, content.width(),
                                textHeight);
        icon().paint(&painter, pictureArea, Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // The flags lack Qt::TextShowMnemonic, so an "&" in the caption would be drawn as it
        // stands.
        painter.drawItemText(captionArea, Qt::AlignCenter, palette(), isEnabled(), text(),
                             QPalette::ButtonText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
};

// The look comes before the size because adjustSize() measures the caption in the current font;
// measured earlier, a bold or larger caption would not fit. Being a template, it returns the
// concrete widget type and the builders need no cast.
template <typename Widget>
Widget* place(Widget* widget, const QString& name, Place where, const Look& look) {
    widget->setObjectName(name);
    applyLook(widget, look);
    // One zero is enough to size both ways by content: a place 1500 twips wide and 0 high ignores
    // the 1500.
    if (where.width == 0 || where.height == 0) {
        widget->adjustSize();
        widget->move(toPixels(where.left, where.top));
    } else {
        // Left, top, width and height are each rounded to pixels on their own: left 1200 and width
        // 1500 twips become 80 and 100 pixels.
        widget->setGeometry(toPixels(where));
    }
    return widget;
}

}  // namespace

// An empty family, a size of 0 and a stretch of 0 keep what the base font has. Bold and italic are
// written in every case, so a bold base turns regular unless the wish asks for bold.
QFont fontOf(const FontWish& wanted, const QFont& base) {
    QFont font = base;
    if (!wanted.family.isEmpty()) {
        askForFormFamily(font, wanted.family);
    }
    if (wanted.pointSize > 0) {
        font.setPointSizeF(wanted.pointSize);
    }
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    if (wanted.stretch > 0) {
        font.setStretch(wanted.stretch);
    }
    return font;
}

// Works on any widget, but alignment reaches labels and line edits alone, and the border just
// labels; for other kinds these fields have no effect. Colours that are not set leave the widget's
// palette entries as they were.
void applyLook(QWidget* widget, const Look& look) {
    if (!look.toolTip.isEmpty()) {
        widget->setToolTip(look.toolTip);
    }
    widget->setFont(fontOf(look.font, widget->font()));
    QPalette palette = widget->palette();
    if (look.foreground) {
        // Widget kinds read their text colour from different roles: labels from WindowText, input
        // fields from Text, buttons from ButtonText. Setting all three spares a case for each
        // kind, and the background below does the same with Window, Base and Button.
        palette.setColor(QPalette::WindowText, *look.foreground);
        palette.setColor(QPalette::Text, *look.foreground);
        palette.setColor(QPalette::ButtonText, *look.foreground);
    }
    if (look.background) {
        palette.setColor(QPalette::Window, *look.background);
        palette.setColor(QPalette::Base, *look.background);
        palette.setColor(QPalette::Button, *look.background);
        // A label paints no background of its own, so without this the parent would show through
        // in place of the chosen colour.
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
    // Showing a child of a window that is not yet open displays nothing until the window opens. A
    // widget without a parent would appear as a window of its own here.
    widget->setVisible(look.visible);
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, Place where,
                 const Look& look) {
    auto* label = new QLabel(caption, parent);
    // By default a label guesses whether its text is rich text; this keeps a caption with "<" or
    // tags in it literal.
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
    auto* frame = new QGroupBox(caption, parent);
    // A style set on one widget does not pass to its children, so controls inside the frame keep
    // the application's style. The widget does not take ownership, so the style object has to
    // outlive the frame.
    frame->setStyle(classicFrameStyle());
    return place(frame, name, where, look);
}

QPushButton* addPictureButton(QWidget* parent, const QString& name, const QString& caption,
                              const QString& picture, Place where, const Look& look) {
    // The picture is a file name below ":/pictures/" in the program's resources.
    return place(new PictureButton(caption, QIcon(QStringLiteral(":/pictures/") + picture), parent),
                 name, where, look);
}

QComboBox* addDropDownList(QWidget* parent, const QString& name, const QStringList& entries,
                           Place where, const Look& look) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    list->addItems(entries);
    // Adding entries to an empty list selects the first one, so the selection is cleared after the
    // entries are in.
    list->setCurrentIndex(-1);
    return place(list, name, where, look);
}

widgets::SpinButton* addSpinButton(QWidget* parent, const QString& name, int minimum, int maximum,
                                   int value, Place where, const Look& look) {
    auto* spin = new widgets::SpinButton(parent);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(1);
    spin->setValue(value);
    return place(spin, name, where, look);
}

QProgressBar* addProgressBar(QWidget* parent, const QString& name, int minimum, int maximum,
                             Place where, const Look& look) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(minimum, maximum);
    // setValue() ignores a number outside the range, so the range comes first: for 200 to 300, a
    // start value of 200 would be dropped against the default range of 0 to 100.
    bar->setValue(minimum);
    bar->setTextVisible(false);
    return place(bar, name, where, look);
}

QLabel* addPicture(QWidget* parent, const QString& name, const QString& picture, Place where,
                   const Look& look) {
    auto* box = new QLabel(parent);
    const QRect pixels = toPixels(where);
    // The pixmap is requested at the pixel size of the place, so width and height must both be
    // given; a zero would request an empty pixmap.
    box->setPixmap(QIcon(QStringLiteral(":/pictures/") + picture).pixmap(pixels.size()));
    box->setAlignment(Qt::AlignCenter);
    return place(box, name, where, look);
}

LineShape* addLine(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2,
                   QColor colour, int widthPixels, bool visible) {
    // Each end point is rounded to pixels separately. An invalid colour, the default, is passed on
    // as it is, and LineShape then paints in the palette's text colour.
    auto* line = new LineShape(parent, toPixels(x1, y1), toPixels(x2, y2), colour, widthPixels);
    line->setObjectName(name);
    line->setVisible(visible);
    return line;
}

}  // namespace quellar::window::form
