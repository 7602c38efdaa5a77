/*
 * Shows a line as a child widget just large enough to hold it. The end points stay in the parent's
 * coordinates, and painting subtracts the widget's position from them.
 */
#include "window/form/line_shape.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace quellar::window::form {

LineShape::LineShape(QWidget* parent, QPoint from, QPoint to, QColor colour, int widthPixels)
    : QWidget(parent), m_from(from), m_to(to), m_colour(colour), m_width(widthPixels) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Half the line width, rounded up, so that a thick line is not clipped: x from 10 to 50 at
    // width 3 gives pad 2, left 8 and a widget 45 wide.
    const int pad = (m_width + 1) / 2;
    const int left = std::min(from.x(), to.x()) - pad;
    const int top = std::min(from.y(), to.y()) - pad;
    setGeometry(left, top, std::abs(to.x() - from.x()) + 2 * pad + 1,
                std::abs(to.y() - from.y()) + 2 * pad + 1);
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = m_colour.isValid() ? m_colour : palette().color(QPalette::WindowText);
    painter.setPen(QPen(colour, m_width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(m_from - pos(), m_to - pos());
}

}  // namespace quellar::window::form
