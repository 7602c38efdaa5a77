#pragma once

class QStyle;

namespace quellar::window::form {

// The look of the form's frames. The form places a frame's controls as a classic frame draws
// it: the border runs through the middle of the caption, and the first controls sit a few pixels
// below it. Qt's styles draw the border below the whole caption line instead (Fusion 18 pixels
// down), across the form's top rows of controls. The form's frames therefore draw their border
// through the caption, broken where the caption stands; the caption itself and the rest come
// from the desktop style.
QStyle* classicFrameStyle();

}  // namespace quellar::window::form
