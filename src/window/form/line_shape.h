#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace quellar::window::form {

// A line drawn on the form between two points given in the parent's pixel coordinates. It takes
// no input, so it never hides the controls underneath.
class LineShape : public QWidget {
    Q_OBJECT
  public:
    LineShape(QWidget* parent, QPoint from, QPoint to, QColor colour, int widthPixels);

    QPoint from() const { return m_from; }
    QPoint to() const { return m_to; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPoint m_from;
    QPoint m_to;
    QColor m_colour;
    int m_width;
};

}  // namespace quellar::window::form
