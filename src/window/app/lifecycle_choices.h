#pragma once

class QListWidget;

namespace quellar::window {

class PulseGenerator;
class SettingsStore;

// The operator's choices that outlive a run: the port list selection, the pulse rate and the
// three direction inversions, under the section "Setup" of the settings store. The board
// revision has its own menu, which stores it when chosen.

// Start-up, in this order: the `LPT` selection, the text of `Seb`, `Invert(0..2)`.
void restoreChoices(SettingsStore& settings, QListWidget& LPT, PulseGenerator& generator);

// Shutdown: "LPT", "Seb", "Inv0", "Inv1", "Inv2", in this order.
void storeChoices(SettingsStore& settings, const QListWidget& LPT, const PulseGenerator& generator);

}  // namespace quellar::window
