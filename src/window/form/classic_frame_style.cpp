/*
 * Draws a captioned group box with its border running through the caption and leaves everything
 * else to the underlying style. One shared instance serves all callers.
 */
#include "window/form/classic_frame_style.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>

namespace quellar::window::form {

namespace {

// Space left free of the border on either side of the caption.
constexpr int kCaptionGap = 2;

class ClassicFrameStyle : public QProxyStyle {
  public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // Without a caption there is nothing to break the border for, so such boxes are drawn
        // unchanged.
        if (control != CC_GroupBox || box == nullptr || box->text.isEmpty() ||
            !(box->subControls & SC_GroupBoxFrame)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect caption = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
        // With a font 16 pixels high the top edge moves down by 8. The half-pixel inset centres
        // the one-pixel pen on whole pixels, which keeps the straight edges sharp.
        const QRectF border = QRectF(box->rect.adjusted(0, box->fontMetrics.height() / 2, 0, 0))
                                  .adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setClipRegion(
            QRegion(box->rect).subtracted(caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0)));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(box->palette.color(QPalette::Window).darker(130));
        // The faint shade of the desktop style's frames.
        painter->setBrush(QColor(0, 0, 0, 8));
        painter->drawRoundedRect(border, 2, 2);
        painter->restore();

        QStyleOptionGroupBox rest = *box;
        // The frame is drawn already; left in, the underlying style would add its own border.
        rest.subControls &= ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }
};

}  // namespace

QStyle* classicFrameStyle() {
    static QPointer<ClassicFrameStyle> style;
    // The application owns the style and deletes it; the QPointer then reads null, so a later call
    // makes a new one.
    if (style.isNull()) {
        style = new ClassicFrameStyle;
        style->setParent(QApplication::instance());
    }
    return style;
}

}  // namespace quellar::window::form
