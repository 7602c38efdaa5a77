/*
 * Carries a setup between the window and the core's SetupState. current() collects texts, spin
 * values, check states and the shared state into one value; show() takes the core's result and
 * writes it back in a fixed order: values, path length, modified flag, edition, and last the
 * figures. Both directions walk the same fields, so a field added to one belongs in the other too.
 */
#include "window/setup_files/setup_applier.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "window/form/menu_bar.h"
#include "window/form/shared_state.h"
#include "window/motor_setup/derived_figures.h"
#include "window/motor_setup/firmware_edition.h"
#include "window/motor_setup/motor_setup_page.h"
#include "window/test_pages/special_functions_binding.h"
#include "window/widgets/spin_button.h"

namespace quellar::window::setup_files {

namespace {

using params::Edition;

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// A text box and its spin button take their values without running their change rules.
void setQuietly(QLineEdit* box, const std::string& text, widgets::SpinButton* spin, int value) {
    // Both signals are blocked before either value is set, so no slot sees a new text beside an
    // old spin value. The blockers restore the former state on return.
    const QSignalBlocker boxQuiet(box);
    const QSignalBlocker spinQuiet(spin);
    box->setText(qt(text));
    spin->setValue(value);
}

}  // namespace

SetupApplier::SetupApplier(motor_setup::MotorSetupPage& page, const form::MenuBar& menus,
                           form::SharedState& state, motor_setup::FirmwareEdition& edition,
                           motor_setup::DerivedFigures& figures,
                           test_pages::SpecialFunctionsBinding& specialFunctions)
    : m_page(page),
      m_menus(menus),
      m_state(state),
      m_edition(edition),
      m_figures(figures),
      m_specialFunctions(specialFunctions) {}

// Texts are taken as they stand, without parsing, so a box holding no valid number passes its
// content on unchanged.
setupfile::SetupState SetupApplier::current() const {
    setupfile::SetupState s;
    // The state's array sizes set the count, and index i must mean the same parameter in valueBox
    // and FolLe.
    for (std::size_t i = 0; i < s.parameterTexts.size(); ++i) {
        s.parameterTexts[i] = utf8(m_page.valueBox[i]->text());
        s.parameterSpins[i] = m_page.FolLe[i]->value();
    }
    s.function = m_page.Funkcio->currentIndex();
    s.utText = utf8(m_page.Ut->text());
    s.utfolle = m_page.Utfolle->value();
    s.turesText = utf8(m_page.Tures->text());
    s.turesfolle = m_page.Turesfolle->value();
    s.verz = utf8(m_page.Verz->text());
    for (std::size_t part = 0; part < s.firmwareVersion.size(); ++part) {
        s.firmwareVersion[part] = utf8(m_state.firmwareVersion[part]);
    }
    for (std::size_t axis = 0; axis < s.fullStep.size(); ++axis) {
        s.fullStep[axis] = m_page.egesz[axis]->isChecked();
    }
    // Only the Vorel item is asked; whenever it is unchecked the edition reads as Tamax.
    s.edition = m_menus.MBKVorel->isChecked() ? Edition::Vorel : Edition::Tamax;
    s.timeBase = m_state.timeBase;
    s.modified = m_state.modified;
    return s;
}

void SetupApplier::show(const setupfile::SetupOpenResult& opened) {
    showValues(opened.state);
    m_specialFunctions.showPathLength();
    // Assigned after showValues, so the opened state's flag replaces whatever was set while the
    // values went in.
    m_state.modified = opened.state.modified;
    // After any other end the values read are still shown, but the menu marks, the time base and
    // the edition stay as they were.
    if (opened.end == setupfile::OpenEnd::Complete) {
        showEdition(opened.state);
    }
    m_figures.show(opened.figures);
}

params::ShownFigures SetupApplier::currentFigures() const {
    return m_figures.shown();
}

void SetupApplier::showValues(const setupfile::SetupState& s) {
    for (std::size_t i = 0; i < s.parameterTexts.size(); ++i) {
        setQuietly(m_page.valueBox[i], s.parameterTexts[i], m_page.FolLe[i], s.parameterSpins[i]);
    }
    {
        // The braces end the blocking right after the index is set.
        const QSignalBlocker quiet(m_page.Funkcio);
        m_page.Funkcio->setCurrentIndex(s.function);
    }
    setQuietly(m_page.Ut, s.utText, m_page.Utfolle, s.utfolle);
    setQuietly(m_page.Tures, s.turesText, m_page.Turesfolle, s.turesfolle);
    m_page.Verz->setText(qt(s.verz));
    for (std::size_t part = 0; part < s.firmwareVersion.size(); ++part) {
        m_state.firmwareVersion[part] = qt(s.firmwareVersion[part]);
    }
    for (std::size_t axis = 0; axis < s.fullStep.size(); ++axis) {
        m_page.egesz[axis]->setChecked(s.fullStep[axis]);
    }
}

// The edition that the firmware major number implies, on its time base; the core has already
// put back a function that the edition lacks.
void SetupApplier::showEdition(const setupfile::SetupState& s) {
    const bool tamax = s.edition == Edition::Tamax;
    // Both items are set explicitly, so exactly one is checked and current() reads back the same
    // edition.
    m_menus.MBKTamax->setChecked(tamax);
    m_menus.MBKVorel->setChecked(!tamax);
    m_page.Label15->setEnabled(!tamax);
    m_page.Verz->setEnabled(!tamax);
    // Set before the edition is applied, so that ApplyTamax or ApplyVorel runs with the new time
    // base already in the shared state.
    m_state.timeBase = s.timeBase;
    if (tamax) {
        m_edition.ApplyTamax();
    } else {
        m_edition.ApplyVorel();
    }
}

}  // namespace quellar::window::setup_files
