#pragma once

#include <QObject>

#include "window/motor_setup/derived_figures.h"
#include "window/motor_setup/firmware_edition.h"
#include "window/motor_setup/hold_branch_mode.h"
#include "window/motor_setup/spin_editing.h"

namespace quellar::window::form {
class Dialogs;
struct MenuBar;
struct SharedState;
}  // namespace quellar::window::form

namespace quellar::window::motor_setup {

struct MotorSetupPage;

// The behaviour of the drive parameter set on the page "Motor Setup": the figures, the spin
// editing, the hold-branch mode and the firmware edition, bound to their controls and menu
// items.
class ParamsEditor : public QObject {
    Q_OBJECT
  public:
    ParamsEditor(MotorSetupPage& page, const form::MenuBar& menus, form::SharedState& state,
                 form::Dialogs& dialogs, QObject* parent = nullptr);

    DerivedFigures& figures() { return m_figures; }
    HoldBranchMode& holdMode() { return m_holdMode; }
    SpinEditing& spins() { return m_spins; }
    FirmwareEdition& edition() { return m_edition; }

  private:
    void connectHandlers(MotorSetupPage& page, const form::MenuBar& menus);

    DerivedFigures m_figures;
    HoldBranchMode m_holdMode;
    SpinEditing m_spins;
    FirmwareEdition m_edition;
};

}  // namespace quellar::window::motor_setup
