/*
 * Switches the page between the two firmware editions. A menu click goes through select, which
 * stores the edition's time base and resets the version caption, then has apply set the sketch
 * lines, check marks, labels, peak rates and upload button. Back in select, all figures are
 * recomputed on the new time base. ApplyVorel and ApplyTamax enter at apply, so m_state.timeBase
 * must already be right when they are called.
 */
#include "window/motor_setup/firmware_edition.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "core/diagnostics/special_functions.h"
#include "window/form/line_shape.h"
#include "window/form/menu_bar.h"
#include "window/form/shared_state.h"
#include "window/motor_setup/derived_figures.h"
#include "window/motor_setup/motor_setup_page.h"

namespace quellar::window::motor_setup {

namespace {

using params::Edition;

}  // namespace

FirmwareEdition::FirmwareEdition(MotorSetupPage& page, const form::MenuBar& menus,
                                 form::SharedState& state, DerivedFigures& figures,
                                 form::Dialogs& dialogs)
    : m_page(page),
      m_menus(menus),
      m_state(state),
      m_figures(figures),
      m_funkcio(page.Funkcio, dialogs) {}

void FirmwareEdition::MBKVorel_Click() {
    select(Edition::Vorel);
}

void FirmwareEdition::MBKTamax_Click() {
    select(Edition::Tamax);
}

void FirmwareEdition::select(Edition edition) {
    const bool vorel = edition == Edition::Vorel;
    // Stored before apply runs, because the Cim caption is built from m_state.timeBase; set
    // afterwards, the caption would still be made from the previous time base.
    m_state.timeBase = params::selectionTimeBase(edition);
    m_page.Verz->setText(kUnknownFirmwareVersion);
    if (vorel) {
        ApplyVorel();
    } else {
        ApplyTamax();
    }
    m_figures.RecomputeFigures([this, vorel] { m_page.Letolt->setEnabled(!vorel); });
    // The version caption and its label are enabled for Vorel only. apply does not set them, so
    // ApplyVorel and ApplyTamax alone leave this to their caller.
    m_page.Label15->setEnabled(vorel);
    m_page.Verz->setEnabled(vorel);
}

void FirmwareEdition::ApplyVorel() {
    apply(Edition::Vorel);
}

void FirmwareEdition::ApplyTamax() {
    apply(Edition::Tamax);
}

void FirmwareEdition::apply(Edition edition) {
    const bool vorel = edition == Edition::Vorel;
    for (form::LineShape* line : m_page.vorelLines) {
        line->setVisible(vorel);
    }
    for (form::LineShape* line : m_page.tamaxLines) {
        line->setVisible(!vorel);
    }
    // A triggered menu item has already toggled its own mark; both are set as they must be.
    m_menus.MBKVorel->setChecked(vorel);
    m_menus.MBKTamax->setChecked(!vorel);
    m_page.lepes->setText(QString::fromStdString(params::lepesCaption(edition)));
    m_figures.computePeakRates(vorel);
    m_page.Cim->setText(QString::fromStdString(params::cimCaption(edition, m_state.timeBase)));
    // Only a board with the Tamax firmware takes the set over PC-Link.
    m_page.Letolt->setEnabled(!vorel);
    m_figures.writePeakCaptions();
    // Last, once the edition's look stands: the message box shows over it.
    diagnostics::editionApplied(m_funkcio, edition);
}

}  // namespace quellar::window::motor_setup
