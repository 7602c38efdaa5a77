#include "window/test_pages/special_functions_binding.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <string>

#include "core/diagnostics/special_functions.h"
#include "core/diagnostics/tuning_figures.h"
#include "window/form/environment.h"
#include "window/form/menu_bar.h"
#include "window/motor_setup/motor_setup_page.h"
#include "window/widgets/spin_button.h"

namespace quellar::window::test_pages {

namespace {

std::string textOf(const QLineEdit* box) {
    return box->text().toStdString();
}

void rewrite(QLineEdit* box, const std::optional<std::string>& limited) {
    if (limited) {
        box->setText(QString::fromStdString(*limited));
    }
}

}  // namespace

SpecialFunctionsBinding::SpecialFunctionsBinding(motor_setup::MotorSetupPage& page,
                                                 const form::MenuBar& menus, form::Dialogs& dialogs,
                                                 QObject* parent)
    : QObject(parent), m_page(page), m_menus(menus), m_dialogs(dialogs) {
    connect(page.Funkcio, &QComboBox::currentIndexChanged, this, [this] { Funkcio_Click(); });
    connect(page.Ut, &QLineEdit::textChanged, this, [this] { Ut_Change(); });
    connect(page.Utfolle, &widgets::SpinButton::valueChanged, this, [this] { Utfolle_Change(); });
    connect(page.Spm, &QLineEdit::textChanged, this, [this] { Spm_Change(); });
    connect(page.Tures, &QLineEdit::textChanged, this, [this] { Tures_Change(); });
    connect(page.Turesfolle, &widgets::SpinButton::valueChanged, this,
            [this] { Turesfolle_Change(); });
}

void SpecialFunctionsBinding::Funkcio_Click() {
    const int index = m_page.Funkcio->currentIndex();
    if (index < 0 || diagnostics::functionAllowed(static_cast<std::size_t>(index),
                                                  m_menus.MBKTamax->isChecked())) {
        return;
    }
    m_dialogs.message({
        .icon = form::MessageIcon::Exclamation,
        .buttons = form::MessageButtons::Ok,
        .title = form::kApplicationTitle,
        .text = QString::fromStdString(
            diagnostics::functionRefusedMessage(m_page.Funkcio->itemText(index).toStdString())),
    });
    m_page.Funkcio->setCurrentIndex(static_cast<int>(diagnostics::funkcioOff));
}

void SpecialFunctionsBinding::Ut_Change() {
    rewrite(m_page.Ut, diagnostics::limitUt(textOf(m_page.Ut)));
    m_page.Utfolle->setValue(diagnostics::utSpinValue(textOf(m_page.Ut)));
    showPathLength();
}

void SpecialFunctionsBinding::Utfolle_Change() {
    m_page.Ut->setText(QString::fromStdString(diagnostics::utTextOfSpin(m_page.Utfolle->value())));
}

void SpecialFunctionsBinding::Spm_Change() {
    rewrite(m_page.Spm, diagnostics::limitSpm(textOf(m_page.Spm)));
    showPathLength();
}

void SpecialFunctionsBinding::Tures_Change() {
    rewrite(m_page.Tures, diagnostics::limitTures(textOf(m_page.Tures)));
    m_page.Turesfolle->setValue(diagnostics::turesSpinValue(textOf(m_page.Tures)));
}

void SpecialFunctionsBinding::Turesfolle_Change() {
    m_page.Tures->setText(
        QString::fromStdString(diagnostics::turesTextOfSpin(m_page.Turesfolle->value())));
}

void SpecialFunctionsBinding::showPathLength() {
    m_page.Uthossz->setText(QString::fromStdString(
        diagnostics::pathLengthCaption(textOf(m_page.Ut), textOf(m_page.Spm))));
}

}  // namespace quellar::window::test_pages
