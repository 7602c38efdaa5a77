#pragma once

#include <QListWidget>

namespace quellar::window::test_pages {

// The `LPT` list. Its selected item is the port address every access of the board goes to, and
// shutdown sends the coil-off commands there, so once an item is selected the operator can only
// move the selection, never clear it: a Ctrl+click or Ctrl+Space on the selected item, a click
// beside the items and a drag change nothing (plain single selection would empty the list).
class LptList : public QListWidget {
    Q_OBJECT
  public:
    using QListWidget::QListWidget;

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;
};

}  // namespace quellar::window::test_pages
