#pragma once

#include <QString>

#include "window/form/form_builder.h"

class QPushButton;
class QWidget;

namespace quellar::window::test_pages {

// A command button showing only a picture (":/pictures/<file>"), filling its face.
QPushButton* addIconButton(QWidget* parent, const QString& name, const QString& picture,
                           form::Place place, const form::Look& look = {});

// A label or frame caption coloured by its look still reads as greyed while it is disabled, as
// the form shows its dormant warnings.
void greyWhenDisabled(QWidget* widget);

}  // namespace quellar::window::test_pages
