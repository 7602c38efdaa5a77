#pragma once

#include <QList>

#include "window/form/environment.h"

class QListWidget;

namespace quellar::window::test_pages {
class PulseGenerator;
}  // namespace quellar::window::test_pages

namespace quellar::window::shell {

// The operator's choices that outlive a run: the port list selection, the pulse rate and the
// three direction inversions, under the section "Setup" of the settings store. The board
// revision has its own menu, which stores it when chosen.

// Start-up, in this order: the `LPT` selection, the text of `Seb`, `Invert(0..2)`.
void restoreChoices(form::SettingsStore& settings, QListWidget& LPT,
                    test_pages::PulseGenerator& generator);

// Shutdown: the values to store, "LPT", "Seb", "Inv0", "Inv1", "Inv2", in this order.
QList<form::SettingsValue> choicesToStore(const QListWidget& LPT,
                                          const test_pages::PulseGenerator& generator);

}  // namespace quellar::window::shell
