#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

#include "window/form/twips.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quellar::window::widgets {
class SpinButton;
}  // namespace quellar::window::widgets

namespace quellar::window::form {

class LineShape;

struct FontWish {
    QString family;  // empty: the window's default font
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    int stretch = 0;  // per cent of the normal width; 0: normal
};

// The look of a control. A plain look is an enabled, visible control in the window's font; the
// setters chain, so a table row states only what differs: Look().tip("...").bold().
struct Look {
    QString toolTip;
    FontWish font;
    std::optional<QColor> foreground;
    std::optional<QColor> background;
    bool border = false;  // single fixed border of a label
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool enabled = true;
    bool visible = true;

    Look& tip(const QString& text) {
        toolTip = text;
        return *this;
    }
    Look& family(const QString& name) {
        font.family = name;
        return *this;
    }
    Look& size(double points) {
        font.pointSize = points;
        return *this;
    }
    Look& bold() {
        font.bold = true;
        return *this;
    }
    Look& italic() {
        font.italic = true;
        return *this;
    }
    Look& stretch(int percent) {
        font.stretch = percent;
        return *this;
    }
    Look& fore(QColor colour) {
        foreground = colour;
        return *this;
    }
    Look& back(QColor colour) {
        background = colour;
        return *this;
    }
    Look& bordered() {
        border = true;
        return *this;
    }
    Look& align(Qt::Alignment where) {
        alignment = where;
        return *this;
    }
    Look& centred() {
        alignment = Qt::AlignCenter;
        return *this;
    }
    Look& right() {
        alignment = Qt::AlignRight | Qt::AlignVCenter;
        return *this;
    }
    Look& disabled() {
        enabled = false;
        return *this;
    }
    Look& hidden() {
        visible = false;
        return *this;
    }
};

// Builders for the fixed form: each creates a child of `parent`, names it, places it in twips
// and applies its look. Width 0 sizes the control to its caption.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, Place place,
                 const Look& look = {});
QLineEdit* addTextBox(QWidget* parent, const QString& name, const QString& text, Place place,
                      const Look& look = {});
QCheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& caption, Place place,
                       const Look& look = {});
QRadioButton* addOption(QWidget* parent, const QString& name, const QString& caption, Place place,
                        const Look& look = {});
QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, Place place,
                       const Look& look = {});
QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& caption, Place place,
                    const Look& look = {});
// A command button whose picture stands above its caption, as on the classic form.
QPushButton* addPictureButton(QWidget* parent, const QString& name, const QString& caption,
                              const QString& picture, Place place, const Look& look = {});
// A drop-down list the operator cannot type into; no entry is selected until code selects one.
QComboBox* addDropDownList(QWidget* parent, const QString& name, const QStringList& entries,
                           Place place, const Look& look = {});
// A vertical up-down control with its range and start value; the step is 1.
widgets::SpinButton* addSpinButton(QWidget* parent, const QString& name, int minimum, int maximum,
                                   int value, Place place, const Look& look = {});
// A progress bar without a percentage text.
QProgressBar* addProgressBar(QWidget* parent, const QString& name, int minimum, int maximum,
                             Place place, const Look& look = {});
// A picture box showing one of the program's pictures (":/pictures/<file>").
QLabel* addPicture(QWidget* parent, const QString& name, const QString& picture, Place place,
                   const Look& look = {});
LineShape* addLine(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2,
                   QColor colour = QColor(), int widthPixels = 1, bool visible = true);

void applyLook(QWidget* widget, const Look& look);
QFont fontOf(const FontWish& wanted, const QFont& base);

}  // namespace quellar::window::form
