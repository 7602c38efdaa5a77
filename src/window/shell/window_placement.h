#pragma once

class QWidget;

namespace quellar::window::shell {

// Puts a top-level window of fixed size in the middle of the free area of its screen (the screen
// less panels and docks). Without a window manager nobody else would place it, and it would open
// in the top-left corner; a window manager keeps a position the program asked for. A Wayland
// compositor gives a program no say over where its windows go: there the request does nothing.
void centreOnScreen(QWidget& window);

}  // namespace quellar::window::shell
