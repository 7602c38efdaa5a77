/*
 * Moves the operator's choices between the live controls and the settings store as text. The `app`
 * functions convert in both directions; this code fetches a stored string or a control's value and
 * hands the result on. Both directions use the same keys, so what one run stores the next one
 * finds.
 */
#include "window/app/lifecycle_choices.h"

#include <QListWidget>
#include <optional>
#include <string>

#include "core/app/stored_choices.h"
#include "window/diagnostics/pulse_generator.h"
#include "window/form/environment.h"
#include "window/form/settings_keys.h"

namespace quellar::window {

namespace {

// A key that was never stored stays nullopt instead of becoming an empty string, so the
// conversions can tell the two apart.
std::optional<std::string> stored(SettingsStore& settings, const QString& key) {
    const std::optional<QString> value = settings.value(settings_keys::kSection, key);
    if (!value) {
        return std::nullopt;
    }
    return value->toStdString();
}

// The selected item, as the board link takes its address from it.
std::optional<int> selectedRow(const QListWidget& list) {
    // Asks for the selection, not the current row: clearSelection() can leave a current item
    // behind while nothing is selected.
    const QList<QListWidgetItem*> selected = list.selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return list.row(selected.first());
}

void put(SettingsStore& settings, const QString& key, const std::string& value) {
    settings.setValue(settings_keys::kSection, key, QString::fromStdString(value));
}

}  // namespace

void restoreChoices(SettingsStore& settings, QListWidget& LPT, PulseGenerator& generator) {
    // The list must be filled before this runs, since its present length goes into the conversion.
    const std::optional<int> row =
        app::lptIndexFromStored(stored(settings, settings_keys::kLpt), LPT.count());
    if (row) {
        LPT.setCurrentRow(*row);
    } else {
        // With nothing selected, an unattended shutdown sends no off commands.
        LPT.clearSelection();
    }

    generator.setRateText(
        QString::fromStdString(app::stepRateFromStored(stored(settings, settings_keys::kSeb))));

    for (std::size_t axis = 0; axis < settings_keys::kInv.size(); ++axis) {
        generator.setInverted(
            axis, app::inversionFromStored(stored(settings, settings_keys::kInv[axis])));
    }
}

void storeChoices(SettingsStore& settings, const QListWidget& LPT,
                  const PulseGenerator& generator) {
    put(settings, settings_keys::kLpt, app::lptStoredText(selectedRow(LPT)));
    settings.setValue(settings_keys::kSection, settings_keys::kSeb, generator.rateText());
    for (std::size_t axis = 0; axis < settings_keys::kInv.size(); ++axis) {
        put(settings, settings_keys::kInv[axis],
            app::inversionStoredText(generator.inverted(axis)));
    }
}

}  // namespace quellar::window
