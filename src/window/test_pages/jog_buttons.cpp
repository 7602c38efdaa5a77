#include "window/test_pages/jog_buttons.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace quellar::window::test_pages {

JogButtons::JogButtons(const TestPage& page, diagnostics::JogFlags& flags, QObject* parent)
    : QObject(parent), m_page(page), m_flags(flags) {
    for (QPushButton* button : m_page.Mozg) {
        button->installEventFilter(this);
    }
}

bool JogButtons::eventFilter(QObject* watched, QEvent* event) {
    const auto found = std::ranges::find(m_page.Mozg, watched);
    if (found == m_page.Mozg.end()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:  // the second press of a double click
            press(static_cast<std::size_t>(found - m_page.Mozg.begin()));
            m_mouseHeld = *found;
            break;
        case QEvent::MouseMove: {
            // A pressed button dragged off is drawn up, so the jog ends with it; coming back
            // onto the button draws it down again but does not jog until a new press.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (m_mouseHeld == *found && !(*found)->rect().contains(mouse->position().toPoint())) {
                releaseAll();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::WindowDeactivate:
            releaseAll();
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Space || key->isAutoRepeat()) {
                break;
            }
            if (event->type() == QEvent::KeyPress) {
                m_spaceHeld = true;
                press(static_cast<std::size_t>(found - m_page.Mozg.begin()));
            } else {
                releaseAll();
            }
            break;
        }
        case QEvent::FocusOut:
            if (m_spaceHeld) {
                releaseAll();
            }
            break;
        case QEvent::EnabledChange:
            if (!(*found)->isEnabled()) {
                releaseAll();
            }
            break;
        default:
            break;
    }
    return false;
}

void JogButtons::press(std::size_t index) {
    // The filter sees the events of a disabled button too, which the button itself ignores: a
    // press held on it while the generator is off must not jog once the generator starts.
    if (!m_page.Mozg[index]->isEnabled()) {
        return;
    }
    const bool inverted = m_page.Invert[index / 2]->isChecked();
    if (const auto flag = diagnostics::jogFlagFor(index, inverted)) {
        m_flags.set(*flag);
    }
}

void JogButtons::releaseAll() {
    m_spaceHeld = false;
    m_mouseHeld = nullptr;
    m_flags.clearAll();
}

}  // namespace quellar::window::test_pages
