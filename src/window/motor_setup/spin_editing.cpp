/*
 * Turns spin button and text box events into changes of the value grid. Value and text changes go
 * to the rules in params, which reach the controls again through the ValueControls overrides
 * below. Arrow clicks take another path, moveHoldPartner, which lets params::holdStep decide and
 * then writes the partner's controls itself.
 */
#include "window/motor_setup/spin_editing.h"

#include <QLineEdit>

#include "core/params/axis.h"
#include "window/form/environment.h"
#include "window/form/shared_state.h"
#include "window/motor_setup/derived_figures.h"
#include "window/motor_setup/hold_branch_mode.h"
#include "window/motor_setup/motor_setup_page.h"
#include "window/widgets/spin_button.h"

namespace quellar::window::motor_setup {

namespace {

std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

SpinEditing::SpinEditing(MotorSetupPage& page, form::SharedState& state, DerivedFigures& figures,
                         const HoldBranchMode& holdMode, form::Dialogs& dialogs)
    : m_page(page), m_state(state), m_figures(figures), m_holdMode(holdMode), m_dialogs(dialogs) {}

void SpinEditing::FolLe_Change(int index) {
    // The ValueControls base is private, so *this can be passed as one only from inside the class.
    params::spinValueChanged(*this, index);
}

void SpinEditing::FolLe_StepUp(int index) {
    moveHoldPartner(params::StepDirection::Up, index);
}

void SpinEditing::FolLe_StepDown(int index) {
    moveHoldPartner(params::StepDirection::Down, index);
}

void SpinEditing::T2_Change(int index) {
    params::valueTextChanged(*this, index);
}

// Writes only to the partner's controls, and does nothing if the index has no partner or the mode
// is not constant.
void SpinEditing::moveHoldPartner(params::StepDirection direction, int index) {
    const std::optional<int> partner = params::partnerIndex(index);
    if (!partner || !m_holdMode.isConstant()) {
        return;
    }
    // Works from the stored hold period of the axis and from controls read before any of them is
    // written.
    const params::PartnerStep step = params::holdStep(
        direction, m_state.holdPeriod[static_cast<std::size_t>(params::axisOf(index))],
        m_page.FolLe[slot(index)]->value(), m_page.valueBox[slot(*partner)]->text().toStdString(),
        m_page.valueBox[slot(index)]->text().toStdString());
    if (step.movePartner) {
        // The text first, then the spin value: the spin's change handling rewrites the text
        // from the value and recomputes the figures.
        m_page.valueBox[slot(*partner)]->setText(QString::fromStdString(step.partnerText));
        m_page.FolLe[slot(*partner)]->setValue(step.partnerValue);
    }
    // The flags are tested separately from the move and from each other, so a click can beep
    // without moving the partner, or beep twice.
    if (step.beepPartner) {
        m_dialogs.beep();
    }
    if (step.beepClicked) {
        m_dialogs.beep();
    }
}

std::string SpinEditing::valueText(int index) const {
    return m_page.valueBox[slot(index)]->text().toStdString();
}

// Setting the text emits the box's change signal, which runs T2_Change for a T2 box.
void SpinEditing::setValueText(int index, const std::string& text) {
    m_page.valueBox[slot(index)]->setText(QString::fromStdString(text));
}

int SpinEditing::spinValue(int index) const {
    return m_page.FolLe[slot(index)]->value();
}

void SpinEditing::markModified() {
    m_state.modified = true;
}

void SpinEditing::recomputeFigures() {
    m_figures.RecomputeFigures();
}

void SpinEditing::redrawHoldCaptions() {
    m_figures.holdCaptionRedraw();
}

}  // namespace quellar::window::motor_setup
