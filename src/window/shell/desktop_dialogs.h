#pragma once

#include "window/form/environment.h"

class QWidget;

namespace quellar::window::shell {

// The real desktop: QMessageBox, QFileDialog and the system beep.
class DesktopDialogs : public form::Dialogs {
  public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }

    form::MessageAnswer message(const form::MessageRequest& request) override;
    std::optional<QString> fileName(const form::FileDialogRequest& request) override;
    void beep() override;
    void notice(const QString& name, const form::MessageRequest& request) override;

  private:
    QWidget* m_parent = nullptr;
};

// Turns "Name (*.ext)|*.ext|All (*.*)|*.*" into the name filters of a Qt file dialog.
QStringList nameFilters(const QString& filterList);
// The extension a typed name without one gets: that of the first entry, if it names one.
QString defaultSuffix(const QString& filterList);

}  // namespace quellar::window::shell
