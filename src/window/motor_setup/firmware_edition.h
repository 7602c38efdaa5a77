#pragma once

#include <QString>

#include "core/params/edition.h"
#include "window/motor_setup/funkcio_choice.h"

namespace quellar::window::form {
class Dialogs;
struct MenuBar;
struct SharedState;
}  // namespace quellar::window::form

namespace quellar::window::motor_setup {

class DerivedFigures;
struct MotorSetupPage;

// The caption of `Verz` while the board's firmware version is unknown.
inline const QString kUnknownFirmwareVersion = QStringLiteral("V?.?.?");

// The firmware edition of the board, kept as the check marks of "Vorel" and "Tamax" in the
// disabled "Firmware Kategória" menu. It sets the PWM time base, the factor of the peak step
// rate, the firmware and excitation labels, the sketch of the rising edge, whether the set may
// be uploaded, and whether special function 5 may stay selected.
class FirmwareEdition {
  public:
    FirmwareEdition(MotorSetupPage& page, const form::MenuBar& menus, form::SharedState& state,
                    DerivedFigures& figures, form::Dialogs& dialogs);

    // The selections: time base, unknown version, the edition's look, all figures.
    void MBKVorel_Click();
    void MBKTamax_Click();

    // Everything of an edition except the time base, which the caller sets first. The setup
    // file reader calls these after it has set the time base and the check marks itself.
    void ApplyVorel();
    void ApplyTamax();

  private:
    void select(params::Edition edition);
    void apply(params::Edition edition);

    MotorSetupPage& m_page;
    const form::MenuBar& m_menus;
    form::SharedState& m_state;
    DerivedFigures& m_figures;
    FunkcioChoice m_funkcio;
};

}  // namespace quellar::window::motor_setup
