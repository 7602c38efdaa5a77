#include <QGroupBox>
#include <QImage>
#include <QTest>

#include "window/shell/lap.h"
#include "window_fixture.h"

using quellar::testing::WindowFixture;

namespace {

// The first row, from the top, where the frame paints its border: found in a column near the
// right edge, clear of the caption, on a frame painted alone onto white.
int borderRow(QGroupBox* frame) {
    QImage image(frame->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    frame->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const int column = frame->width() - 8;
    for (int row = 0; row < image.height(); ++row) {
        if (qGray(image.pixel(column, row)) < 230) {
            return row;
        }
    }
    return -1;
}

}  // namespace

// The form puts a frame's first controls a few pixels below the top of the frame, where a
// classic frame's border has already passed; no control may sit on the border or above it.
class FrameBordersTest : public QObject {
    Q_OBJECT

  private slots:
    void controlsStandBelowTheirFrameBorder();
};

void FrameBordersTest::controlsStandBelowTheirFrameBorder() {
    WindowFixture fixture;
    const QList<QGroupBox*> frames = fixture.lap().findChildren<QGroupBox*>();
    QVERIFY(frames.size() >= 9);
    for (QGroupBox* frame : frames) {
        const int border = borderRow(frame);
        QVERIFY2(border >= 0, qPrintable(frame->objectName()));
        for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(control->y() > border,
                     qPrintable(QStringLiteral("%1 at %2 in %3, whose border is at %4")
                                    .arg(control->objectName())
                                    .arg(control->y())
                                    .arg(frame->objectName())
                                    .arg(border)));
        }
    }
}

QTEST_MAIN(FrameBordersTest)
#include "frame_borders_test.moc"
