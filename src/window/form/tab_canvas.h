#pragma once

#include <QObject>
#include <QString>

class QTabWidget;
class QWidget;

namespace quellar::window::form {

// Adds a page to the tab control and returns the surface its controls are placed on. The form's
// coordinates count from the tab control's own corner, tab strip included, so the surface is
// shifted up and left by wherever the style puts the page.
QWidget* addTabCanvas(QTabWidget* tabs, const QString& pageName, const QString& title);

class CanvasAnchor : public QObject {
    Q_OBJECT
  public:
    CanvasAnchor(QWidget* page, QWidget* canvas);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_page;
    QWidget* m_canvas;
};

}  // namespace quellar::window::form
