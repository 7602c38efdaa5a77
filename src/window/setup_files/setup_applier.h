#pragma once

#include "core/setupfile/open_state.h"

namespace quellar::window::form {
struct MenuBar;
struct SharedState;
}  // namespace quellar::window::form

namespace quellar::window::motor_setup {
class DerivedFigures;
class FirmwareEdition;
struct MotorSetupPage;
}  // namespace quellar::window::motor_setup

namespace quellar::window::test_pages {
class SpecialFunctionsBinding;
}  // namespace quellar::window::test_pages

namespace quellar::window::setup_files {

// The window's side of opening a setup file. The core applies the file's values through the
// change rules of the controls they land in; this reads the controls and the nine captions into
// the core's state before, and afterwards writes the result back with the effects of the
// handlers the core ran: the path length, the edition of a complete file and the captions with
// the figures kept behind them. The controls' own handlers stay quiet meanwhile, as the core has
// run their rules already.
class SetupApplier {
  public:
    SetupApplier(motor_setup::MotorSetupPage& page, const form::MenuBar& menus,
                 form::SharedState& state, motor_setup::FirmwareEdition& edition,
                 motor_setup::DerivedFigures& figures,
                 test_pages::SpecialFunctionsBinding& specialFunctions);

    // The setup as the window holds it now.
    setupfile::SetupState current() const;
    // The nine captions as they stand, with the figures kept behind them.
    params::ShownFigures currentFigures() const;

    void show(const setupfile::SetupOpenResult& opened);

  private:
    void showValues(const setupfile::SetupState& state);
    void showEdition(const setupfile::SetupState& state);

    motor_setup::MotorSetupPage& m_page;
    const form::MenuBar& m_menus;
    form::SharedState& m_state;
    motor_setup::FirmwareEdition& m_edition;
    motor_setup::DerivedFigures& m_figures;
    test_pages::SpecialFunctionsBinding& m_specialFunctions;
};

}  // namespace quellar::window::setup_files
