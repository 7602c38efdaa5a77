/*
 * Connects the controls of the special functions to the core's rules. Each change signal calls a
 * handler, which hands this object to a rule as `TuningControls`; the rule reads and writes the
 * controls through the private overrides at the end. Those writes can emit signals again, so a
 * handler may run inside another. `Ut` and `Spm` also feed the caption `Uthossz`.
 */
#include "window/test_pages/special_functions_binding.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <string>

#include "core/diagnostics/special_functions.h"
#include "core/diagnostics/tuning_figures.h"
#include "window/form/menu_bar.h"
#include "window/motor_setup/motor_setup_page.h"
#include "window/widgets/spin_button.h"

namespace quellar::window::test_pages {

namespace {

std::string textOf(const QLineEdit* box) {
    return box->text().toStdString();
}

// No value means the text is within its limits. Leaving the box alone then keeps the cursor in
// place and ends the nested round.
void rewrite(QLineEdit* box, const std::optional<std::string>& limited) {
    if (limited) {
        box->setText(QString::fromStdString(*limited));
    }
}

}  // namespace

SpecialFunctionsBinding::SpecialFunctionsBinding(motor_setup::MotorSetupPage& page,
                                                 const form::MenuBar& menus, form::Dialogs& dialogs,
                                                 QObject* parent)
    : QObject(parent), m_page(page), m_menus(menus), m_funkcio(page.Funkcio, dialogs) {
    // Connecting runs no rule: whatever the controls already hold stays as it is until the next
    // change.
    connect(page.Funkcio, &QComboBox::currentIndexChanged, this, [this] { Funkcio_Click(); });
    connect(page.Ut, &QLineEdit::textChanged, this, [this] { Ut_Change(); });
    connect(page.Utfolle, &widgets::SpinButton::valueChanged, this, [this] { Utfolle_Change(); });
    connect(page.Spm, &QLineEdit::textChanged, this, [this] { Spm_Change(); });
    connect(page.Tures, &QLineEdit::textChanged, this, [this] { Tures_Change(); });
    connect(page.Turesfolle, &widgets::SpinButton::valueChanged, this,
            [this] { Turesfolle_Change(); });
}

void SpecialFunctionsBinding::Funkcio_Click() {
    // The edition is read from the menu at each choice, not stored, so a new tick there counts
    // from the next selection.
    diagnostics::functionChosen(
        m_funkcio, m_menus.MBKTamax->isChecked() ? params::Edition::Tamax : params::Edition::Vorel);
}

void SpecialFunctionsBinding::Ut_Change() {
    diagnostics::utTextChanged(*this);
    // Runs after the rule, so the caption is worked out from the text as the rule left it.
    showPathLength();
}

void SpecialFunctionsBinding::Utfolle_Change() {
    diagnostics::utfolleChanged(*this);
}

void SpecialFunctionsBinding::Spm_Change() {
    // A limited text sets off a nested `Spm_Change`, which finds nothing to limit. Both rounds
    // then refresh the caption from the same final text.
    rewrite(m_page.Spm, diagnostics::limitSpm(textOf(m_page.Spm)));
    showPathLength();
}

void SpecialFunctionsBinding::Tures_Change() {
    diagnostics::turesTextChanged(*this);
}

void SpecialFunctionsBinding::Turesfolle_Change() {
    diagnostics::turesfolleChanged(*this);
}

void SpecialFunctionsBinding::showPathLength() {
    // Reads both boxes afresh, so it gives the same result whichever of the two changed.
    m_page.Uthossz->setText(QString::fromStdString(
        diagnostics::pathLengthCaption(textOf(m_page.Ut), textOf(m_page.Spm))));
}

std::string SpecialFunctionsBinding::utText() const {
    return textOf(m_page.Ut);
}

void SpecialFunctionsBinding::setUtText(const std::string& text) {
    // `QLineEdit` emits `textChanged` only when the text differs, so writing the same text again
    // starts no further round.
    m_page.Ut->setText(QString::fromStdString(text));
}

int SpecialFunctionsBinding::utfolle() const {
    return m_page.Utfolle->value();
}

void SpecialFunctionsBinding::setUtfolle(int value) {
    m_page.Utfolle->setValue(value);
}

std::string SpecialFunctionsBinding::turesText() const {
    return textOf(m_page.Tures);
}

void SpecialFunctionsBinding::setTuresText(const std::string& text) {
    m_page.Tures->setText(QString::fromStdString(text));
}

int SpecialFunctionsBinding::turesfolle() const {
    return m_page.Turesfolle->value();
}

void SpecialFunctionsBinding::setTuresfolle(int value) {
    m_page.Turesfolle->setValue(value);
}

}  // namespace quellar::window::test_pages
