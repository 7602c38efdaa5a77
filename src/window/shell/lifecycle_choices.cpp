/*
 * Carries the operator's choices between the settings store and the widgets, in both directions.
 * Restoring reads each text from the store and lets the app functions turn it into a row, a rate
 * or an inversion before the widget or generator gets it. Storing goes the other way but only
 * builds a list: the caller writes it, so that further values can join the same write.
 */
#include "window/shell/lifecycle_choices.h"

#include <QListWidget>
#include <optional>
#include <string>

#include "core/app/stored_choices.h"
#include "window/form/environment.h"
#include "window/form/settings_keys.h"
#include "window/test_pages/pulse_generator.h"

namespace quellar::window::shell {

namespace {

// A key that is absent stays nullopt, distinct from a stored empty text, so the app functions can
// tell the two apart.
std::optional<std::string> stored(form::SettingsStore& settings, const QString& key) {
    const std::optional<QString> value = settings.value(form::settings_keys::kSection, key);
    if (!value) {
        return std::nullopt;
    }
    return value->toStdString();
}

// The selected item, as the board link takes its address from it.
std::optional<int> selectedRow(const QListWidget& list) {
    // Asks for the selection, not the current row: in Qt a list can keep a current item after its
    // selection was cleared, and that row must not be stored as chosen.
    const QList<QListWidgetItem*> selected = list.selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return list.row(selected.first());
}

}  // namespace

void restoreChoices(form::SettingsStore& settings, QListWidget& LPT,
                    test_pages::PulseGenerator& generator) {
    // The list must be filled before this call, because its count goes in together with the stored
    // text.
    const std::optional<int> row =
        app::lptIndexFromStored(stored(settings, form::settings_keys::kLpt), LPT.count());
    if (row) {
        LPT.setCurrentRow(*row);
    } else {
        LPT.clearSelection();
    }

    generator.setRateText(QString::fromStdString(
        app::stepRateFromStored(stored(settings, form::settings_keys::kSeb))));

    for (std::size_t axis = 0; axis < form::settings_keys::kInv.size(); ++axis) {
        generator.setInverted(
            axis, app::inversionFromStored(stored(settings, form::settings_keys::kInv[axis])));
    }
}

QList<form::SettingsValue> choicesToStore(const QListWidget& LPT,
                                          const test_pages::PulseGenerator& generator) {
    QList<form::SettingsValue> values{
        {form::settings_keys::kLpt, QString::fromStdString(app::lptStoredText(selectedRow(LPT)))},
        {form::settings_keys::kSeb, generator.rateText()}};
    for (std::size_t axis = 0; axis < form::settings_keys::kInv.size(); ++axis) {
        // Key and axis share one index here and in restoreChoices, so a changed order in kInv
        // would hand one axis's inversion to another.
        values.push_back(
            {form::settings_keys::kInv[axis],
             QString::fromStdString(app::inversionStoredText(generator.inverted(axis)))});
    }
    return values;
}

}  // namespace quellar::window::shell
