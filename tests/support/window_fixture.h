#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "control_lookup.h"
#include "core/port/simulated_port.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "memory_settings_store.h"
#include "window/form/environment.h"
#include "window/shell/lap.h"

class QAction;

namespace quellar::window::widgets {
class SpinButton;
}  // namespace quellar::window::widgets

namespace quellar::testing {

enum class Arrow { Up, Down };

// The main window on fakes, for what the operator sees and does on the form.
// Dialogs record and answer from a script, settings are in memory, the clock stands still and
// the port only remembers. The window is shown (offscreen in the tests), so visibility and
// geometry are real, and by default it has run its start-up.
class WindowFixture {
  public:
    enum class Start { Loaded, DesignState };

    explicit WindowFixture(Start start = Start::Loaded);
    ~WindowFixture();
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    window::shell::Lap& lap() { return *m_lap; }
    window::form::SharedState& state() { return m_lap->state(); }

    // The one control of the window with this objectName and type.
    template <typename Control = QWidget>
    Control* control(const QString& name) const {
        return controlNamed<Control>(*m_lap, name);
    }
    QAction* action(const QString& name) const;

    // The caption or text of a label, text box or button.
    QString textOf(const QString& name) const;

    // A mouse click on the upper or lower half of a spin button.
    void click(window::widgets::SpinButton* spin, Arrow arrow);
    void click(const QString& spinName, Arrow arrow);
    // Holds an arrow down until it has stepped at least `steps` times, then lets go; returns
    // the steps made. The control repeats at once while held here, so no time passes.
    int hold(window::widgets::SpinButton* spin, Arrow arrow, int steps);
    // A key press as the window delivers it: to the control that has the focus.
    void pressKey(Qt::Key key);

    FakeDialogs dialogs;
    MemorySettingsStore settings;
    timing::FakeClock clock;
    port::SimulatedPort port;
    window::form::Environment environment;

  private:
    std::unique_ptr<window::shell::Lap> m_lap;
};

}  // namespace quellar::testing
