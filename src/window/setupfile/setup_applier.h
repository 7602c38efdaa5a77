#pragma once

#include "core/setupfile/open_state.h"

namespace quellar::window {

class DerivedFigures;
class FirmwareEdition;
class SpecialFunctionsBinding;
struct MenuBar;
struct MotorSetupPage;
struct SharedState;

// The window's side of opening a setup file. The core applies the file's values through the
// change rules of the controls they land in; this reads the controls into the core's state
// before, and afterwards writes the result back with the effects of the handlers the core ran:
// the path length, the edition of a complete file and the figures of the last recomputation.
// The controls' own handlers stay quiet meanwhile, as the core has run their rules already.
class SetupApplier {
  public:
    SetupApplier(MotorSetupPage& page, const MenuBar& menus, SharedState& state,
                 FirmwareEdition& edition, DerivedFigures& figures,
                 SpecialFunctionsBinding& specialFunctions);

    // The setup as the window holds it now.
    setupfile::SetupState current() const;

    void show(const setupfile::SetupOpenResult& opened);

  private:
    void showValues(const setupfile::SetupState& state);
    void showEdition(const setupfile::SetupState& state);

    MotorSetupPage& m_page;
    const MenuBar& m_menus;
    SharedState& m_state;
    FirmwareEdition& m_edition;
    DerivedFigures& m_figures;
    SpecialFunctionsBinding& m_specialFunctions;
};

}  // namespace quellar::window
