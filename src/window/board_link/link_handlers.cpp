/*
 * Connects the window's controls to the board link. The constructor builds the revision menu and
 * the upload command, binds the `LPT` list, adds the port names and then routes the menu and
 * button signals to the two objects. The address is pulled rather than pushed: the link calls the
 * source set in bindLptList(), which reads the list's selection at that moment.
 */
#include "window/board_link/link_handlers.h"

#include <QAction>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "window/board_link/board_link.h"
#include "window/board_link/board_revision_menu.h"
#include "window/board_link/port_display.h"
#include "window/board_link/upload_command.h"
#include "window/form/environment.h"
#include "window/form/menu_bar.h"

namespace quellar::window::board_link {

LinkHandlers::LinkHandlers(form::Environment& environment, const form::MenuBar& menus,
                           BoardLink& link, const motor_setup::MotorSetupPage& motorSetup,
                           QWidget* motorSetupCanvas, QWidget* testCanvas, QObject* parent)
    : QObject(parent),
      m_revision(
          std::make_unique<BoardRevisionMenu>(menus, link, environment.settings, testCanvas)),
      m_upload(std::make_unique<UploadCommand>(motorSetup, link, environment.dialogs,
                                               environment.portIsSimulated)) {
    bindLptList(environment.extraLptItems, link, testCanvas);
    showStallsOn(addMotorSetupPortName(motorSetupCanvas, environment), link);
    addTestPortName(testCanvas, environment);

    // `this` is the context object, so the connections end with it and no lambda reaches a
    // destroyed handler.
    connect(menus.Mpcb32, &QAction::triggered, this, [this] { m_revision->Mpcb32_Click(); });
    connect(menus.Mpcb40, &QAction::triggered, this, [this] { m_revision->Mpcb40_Click(); });
    connect(motorSetup.Letolt, &QPushButton::clicked, this, [this] { m_upload->Letolt_Click(); });
}

// Defined here because unique_ptr needs the complete BoardRevisionMenu and UploadCommand to delete
// them, and the header just declares both.
LinkHandlers::~LinkHandlers() = default;

void LinkHandlers::bindLptList(const QStringList& extraItems, BoardLink& link,
                               QWidget* testCanvas) {
    // The source set below outlives this call and may outlive the list; QPointer turns null when
    // the list is destroyed, and the source then reports no selection.
    QPointer<QListWidget> LPT = testCanvas->findChild<QListWidget*>(QStringLiteral("LPT"));
    // Row 0 supplies the size hint for the added items, so with an empty list nothing is bound and
    // the link gets no source from here.
    if (LPT.isNull() || LPT->count() == 0) {
        return;
    }
    // The further items take the rows' height of the standard ones; the list scrolls to them.
    const QSize rowSize = LPT->item(0)->sizeHint();
    for (const QString& text : extraItems) {
        auto* item = new QListWidgetItem(text, LPT);
        item->setSizeHint(rowSize);
    }
    connect(LPT, &QListWidget::itemSelectionChanged, &link, &BoardLink::lptSelectionChanged);
    link.setLptSource([LPT]() -> std::optional<QString> {
        if (LPT.isNull()) {
            return std::nullopt;
        }
        const QList<QListWidgetItem*> selected = LPT->selectedItems();
        if (selected.isEmpty()) {
            return std::nullopt;
        }
        return selected.first()->text();
    });
}

}  // namespace quellar::window::board_link
