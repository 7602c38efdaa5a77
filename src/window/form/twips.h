#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

// The form is laid out in twips (1/1440 inch): 15 twips make one pixel at 96 DPI, and Qt's
// high-DPI scaling takes it from there.
namespace quellar::window::form {

constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) {
    return (twips * 2 + (twips >= 0 ? kTwipsPerPixel : -kTwipsPerPixel)) / (2 * kTwipsPerPixel);
}

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;  // 0: the control takes the size of its caption
    int height = 0;
};

inline QRect toPixels(const Place& p) {
    return {px(p.left), px(p.top), px(p.width), px(p.height)};
}
inline QPoint toPixels(int left, int top) {
    return {px(left), px(top)};
}

}  // namespace quellar::window::form
