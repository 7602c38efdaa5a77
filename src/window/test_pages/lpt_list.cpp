/*
 * Lets the base list work out the selection command, then passes it on only when it plainly
 * selects a valid item; clearing, deselecting, toggling or an invalid index becomes `NoUpdate`.
 */
#include "window/test_pages/lpt_list.h"

namespace quellar::window::test_pages {

QItemSelectionModel::SelectionFlags LptList::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (!index.isValid() || !command.testFlag(QItemSelectionModel::Select) ||
        command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
        return QItemSelectionModel::NoUpdate;
    }
    return command;
}

}  // namespace quellar::window::test_pages
