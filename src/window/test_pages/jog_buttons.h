#pragma once

#include <QObject>
#include <QPushButton>
#include <cstddef>

#include "core/diagnostics/jog_flags.h"
#include "window/test_pages/test_page.h"

namespace quellar::window::test_pages {

// The jog buttons `Mozg(0)`..`Mozg(5)`: a press of any mouse button on an enabled button sets
// the jog flag of the button's axis, the `Invert` box read at that moment choosing the direction; a
// release on any of them clears all six. Space on the focused button works as a mouse button does:
// its press jogs, its release ends the jog, and the repeats of a held key are neither. A jog never
// outlives the press: the flags are also cleared when the window loses its activation (a release
// would then go to another window), when the pointer of a held press leaves its button (drawn up
// from then on), when a jog button is disabled (a disabled button gets no
// release) and when the focus leaves a button held with Space (the release would go elsewhere).
class JogButtons : public QObject {
    Q_OBJECT
  public:
    JogButtons(const TestPage& page, diagnostics::JogFlags& flags, QObject* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void press(std::size_t index);
    void releaseAll();

    const TestPage& m_page;
    diagnostics::JogFlags& m_flags;
    bool m_spaceHeld = false;                  // a jog button is held down with Space
    const QPushButton* m_mouseHeld = nullptr;  // the jog button held down with the mouse
};

}  // namespace quellar::window::test_pages
