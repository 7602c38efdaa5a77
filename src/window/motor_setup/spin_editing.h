#pragma once

#include <string>

#include "core/params/coupling.h"
#include "core/params/value_rules.h"

namespace quellar::window::form {
class Dialogs;
struct SharedState;
}  // namespace quellar::window::form

namespace quellar::window::motor_setup {

class DerivedFigures;
class HoldBranchMode;
struct MotorSetupPage;

// What the twelve spin buttons of the value grid and their boxes do, by the grid's change rules
// (core/params/value_rules.h). A change of FolLe_i, by an arrow or by code, rewrites value box
// i, marks the set modified and recomputes every figure. An arrow click on a hold-branch value
// in the constant mode first moves the partner value of the same axis the other way; the step
// notifications come before the move, so they still see the values from before the click.
class SpinEditing final : params::ValueControls {
  public:
    SpinEditing(MotorSetupPage& page, form::SharedState& state, DerivedFigures& figures,
                const HoldBranchMode& holdMode, form::Dialogs& dialogs);

    void FolLe_Change(int index);
    void FolLe_StepUp(int index);
    void FolLe_StepDown(int index);
    // The text of T2 box i (6..8) changed, by whatever cause: the hold captions are redrawn
    // from the stored hold periods.
    void T2_Change(int index);

  private:
    void moveHoldPartner(params::StepDirection direction, int index);

    std::string valueText(int index) const override;
    void setValueText(int index, const std::string& text) override;
    int spinValue(int index) const override;
    void markModified() override;
    void recomputeFigures() override;
    void redrawHoldCaptions() override;

    MotorSetupPage& m_page;
    form::SharedState& m_state;
    DerivedFigures& m_figures;
    const HoldBranchMode& m_holdMode;
    form::Dialogs& m_dialogs;
};

}  // namespace quellar::window::motor_setup
