#include "setupfile/setup_applier.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/menu_bar.h"
#include "app/shared_state.h"
#include "numtext/numtext.h"
#include "params/axis.h"
#include "params/derived_figures.h"
#include "params/edition.h"
#include "params/firmware_edition.h"
#include "params/motor_setup_page.h"
#include "setupfile/field_values.h"
#include "setupfile/line_numbers.h"
#include "widgets/spin_button.h"

namespace quellar::window {

namespace {

using setupfile::FailureCode;

QString qt(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

SetupApplier::SetupApplier(MotorSetupPage& page, const MenuBar& menus, SharedState& state,
                           FirmwareEdition& edition, DerivedFigures& figures)
    : m_page(page), m_menus(menus), m_state(state), m_edition(edition), m_figures(figures) {}

std::optional<FailureCode> SetupApplier::apply(std::size_t line, const std::string& value) {
    if (line < static_cast<std::size_t>(params::kValueCount)) {
        return applyParameter(static_cast<int>(line), value);
    }
    if (line == setupfile::line::kFunction) {
        return applyFunction(value);
    }
    if (line == setupfile::line::kUt) {
        m_page.Ut->setText(qt(value));
    } else if (line == setupfile::line::kTures) {
        m_page.Tures->setText(qt(value));
    } else if (line == setupfile::line::kVerz) {
        m_page.Verz->setText(qt(value));
    } else if (line < setupfile::line::kFirstFullStep) {
        return applyFirmwarePart(line - setupfile::line::kFirstFirmware, value);
    } else {
        m_page.egesz[line - setupfile::line::kFirstFullStep]->setChecked(
            setupfile::fullStepChecked(value));
    }
    return std::nullopt;
}

std::optional<FailureCode> SetupApplier::applyParameter(int index, const std::string& value) {
    const setupfile::Checked<int> spin = setupfile::parameterSpinValue(value);
    if (!spin.ok()) {
        return spin.failure;
    }
    const auto slot = static_cast<std::size_t>(index);
    // The text first: when the spin already holds the value, the text stays as the file has it
    // ("12.4") and the figures are made from it.
    m_page.valueBox[slot]->setText(qt(value));
    m_page.FolLe[slot]->setValue(spin.value);
    return std::nullopt;
}

std::optional<FailureCode> SetupApplier::applyFunction(const std::string& value) {
    const setupfile::Checked<int> index = setupfile::functionIndex(value);
    if (!index.ok()) {
        return index.failure;
    }
    m_page.Funkcio->setCurrentIndex(index.value);
    return std::nullopt;
}

std::optional<FailureCode> SetupApplier::applyFirmwarePart(std::size_t part,
                                                           const std::string& value) {
    const setupfile::Checked<std::string> text = setupfile::firmwarePart(value);
    if (!text.ok()) {
        return text.failure;
    }
    m_state.firmwareVersion[part] = qt(text.value);
    return std::nullopt;
}

void SetupApplier::finish() {
    const params::EditionChoice choice =
        params::editionForMajor(numtext::numericValue(m_state.firmwareVersion[0].toStdString()));
    const bool tamax = choice.edition == params::Edition::Tamax;
    m_menus.MBKTamax->setChecked(tamax);
    m_menus.MBKVorel->setChecked(!tamax);
    m_page.Label15->setEnabled(!tamax);
    m_page.Verz->setEnabled(!tamax);
    m_state.timeBase = choice.timeBase;
    if (tamax) {
        m_edition.ApplyTamax();
    } else {
        m_edition.ApplyVorel();
    }
    m_figures.RecomputeFigures();
    m_state.modified = false;
}

}  // namespace quellar::window
