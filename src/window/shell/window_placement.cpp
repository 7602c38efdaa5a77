#include "window/shell/window_placement.h"

#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace quellar::window::shell {

void centreOnScreen(QWidget& window) {
    // The fixed size is settled by the layout, which otherwise waits for the first show.
    if (QLayout* layout = window.layout()) {
        layout->activate();
    }
    const QRect free = window.screen()->availableGeometry();
    window.move(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), free).topLeft());
}

}  // namespace quellar::window::shell
