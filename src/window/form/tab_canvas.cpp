/*
 * Holds a canvas at the tab control's corner by moving it against the offset of the page it lies
 * in.
 */
#include "window/form/tab_canvas.h"

#include <QEvent>
#include <QTabWidget>
#include <QWidget>

namespace quellar::window::form {

CanvasAnchor::CanvasAnchor(QWidget* page, QWidget* canvas)
    : QObject(page), m_page(page), m_canvas(canvas) {
    page->installEventFilter(this);
}

bool CanvasAnchor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                              event->type() == QEvent::Show)) {
        // Once added, the page sits in the tab control's inner stack, so the grandparent is the
        // tab control. A page at (2, 24) moves the canvas to (-2, -24).
        const QPoint origin = m_page->mapTo(m_page->parentWidget()->parentWidget(), QPoint(0, 0));
        m_canvas->move(-origin);
    }
    return false;
}

QWidget* addTabCanvas(QTabWidget* tabs, const QString& pageName, const QString& title) {
    auto* page = new QWidget;
    page->setObjectName(pageName);
    auto* canvas = new QWidget(page);
    canvas->setObjectName(pageName + QStringLiteral("Canvas"));
    // Takes the tab control's present size, so its geometry must be set before pages are added.
    canvas->resize(tabs->size());
    new CanvasAnchor(page, canvas);
    tabs->addTab(page, title);
    return canvas;
}

}  // namespace quellar::window::form
