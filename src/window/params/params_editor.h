#pragma once

#include <QObject>

#include "window/params/derived_figures.h"
#include "window/params/firmware_edition.h"
#include "window/params/hold_branch_mode.h"
#include "window/params/spin_editing.h"

namespace quellar::window {

class Dialogs;
struct MenuBar;
struct MotorSetupPage;
struct SharedState;

// The behaviour of the drive parameter set on the page "Motor Setup": the figures, the spin
// editing, the hold-branch mode and the firmware edition, bound to their controls and menu
// items.
class ParamsEditor : public QObject {
    Q_OBJECT
  public:
    ParamsEditor(MotorSetupPage& page, const MenuBar& menus, SharedState& state, Dialogs& dialogs,
                 QObject* parent = nullptr);

    DerivedFigures& figures() { return m_figures; }
    HoldBranchMode& holdMode() { return m_holdMode; }
    SpinEditing& spins() { return m_spins; }
    FirmwareEdition& edition() { return m_edition; }

  private:
    void connectHandlers(MotorSetupPage& page, const MenuBar& menus);

    DerivedFigures m_figures;
    HoldBranchMode m_holdMode;
    SpinEditing m_spins;
    FirmwareEdition m_edition;
};

}  // namespace quellar::window
