/*
 * Small additions to the form builder's controls: a button that carries a picture in place of a
 * caption, and a palette change for coloured text.
 */
#include "window/test_pages/page_controls.h"

#include <QApplication>
#include <QIcon>
#include <QPushButton>

namespace quellar::window::test_pages {

namespace {
// Room left around the picture for the button's bevel.
const QSize kBevel{10, 8};
}  // namespace

QPushButton* addIconButton(QWidget* parent, const QString& name, const QString& picture,
                           form::Place place, const form::Look& look) {
    QPushButton* button = addButton(parent, name, QString(), place, look);
    button->setIcon(QIcon(QStringLiteral(":/pictures/") + picture));
    // The picture follows the button's size: 100 by 50 pixels leaves 90 by 42.
    button->setIconSize(button->size() - kBevel);
    return button;
}

void greyWhenDisabled(QWidget* widget) {
    QPalette palette = widget->palette();
    // Only the disabled group changes, so the widget's own colour returns once it is enabled.
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    widget->setPalette(palette);
}

}  // namespace quellar::window::test_pages
