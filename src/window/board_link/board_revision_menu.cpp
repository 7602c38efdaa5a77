/*
 * Puts one board revision into force across the window. The menu handlers and the start-up path
 * all end in apply(), which sets the check marks, hands the revision to the link and rewrites the
 * captions on the test canvas. Its `store` flag separates the two paths: a menu choice goes into
 * the settings, while a value just read from them does not. A canvas widget that is not found by
 * its name is skipped.
 */
#include "window/board_link/board_revision_menu.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QWidget>

#include "window/board_link/board_link.h"
#include "window/form/environment.h"
#include "window/form/menu_bar.h"
#include "window/form/settings_keys.h"

namespace quellar::window::board_link {

namespace {

// Data bits 0..7, then the spindle relay bit.
constexpr int kBitBoxes = 9;

}  // namespace

BoardRevisionMenu::BoardRevisionMenu(const form::MenuBar& menus, BoardLink& link,
                                     form::SettingsStore& settings, QWidget* testCanvas)
    : m_menus(menus), m_link(link), m_settings(settings), m_testCanvas(testCanvas) {}

void BoardRevisionMenu::Mpcb32_Click() {
    apply(board::BoardRevision::V32, true);
}

void BoardRevisionMenu::Mpcb40_Click() {
    apply(board::BoardRevision::V40, true);
}

void BoardRevisionMenu::applyStoredRevision() {
    const QString stored =
        m_settings.value(form::settings_keys::kSection, form::settings_keys::kPcb)
            .value_or(QStringLiteral("40"));
    apply(board::revisionFromText(stored.toStdString()), false);
}

void BoardRevisionMenu::apply(board::BoardRevision revision, bool store) {
    // setChecked() does not emit triggered(), the signal the click handlers are connected to, so
    // setting the marks here cannot call apply() again.
    m_menus.Mpcb32->setChecked(revision == board::BoardRevision::V32);
    m_menus.Mpcb40->setChecked(revision == board::BoardRevision::V40);
    m_link.setRevision(revision);
    // With kBitBoxes at 9 the last pass has i = 8, which gives `Bitcim_8` the caption of the
    // spindle relay bit.
    for (int i = 0; i < kBitBoxes; ++i) {
        if (auto* box = m_testCanvas->findChild<QCheckBox*>(QStringLiteral("Bitcim_%1").arg(i))) {
            box->setText(QString::fromStdString(board::bitCaption(revision, i)));
        }
    }
    if (store) {
        m_settings.setValue(form::settings_keys::kSection, form::settings_keys::kPcb,
                            QString::fromStdString(board::revisionText(revision)));
    }
    if (auto* PCBV = m_testCanvas->findChild<QLabel*>(QStringLiteral("PCBV"))) {
        PCBV->setText(QString::fromStdString(board::revisionDisplayText(revision)));
    }
}

}  // namespace quellar::window::board_link
