#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <cstddef>
#include <optional>

#include "core/diagnostics/jog_flags.h"
#include "core/diagnostics/pulse_tick.h"
#include "core/diagnostics/step_spacing.h"
#include "window/test_pages/test_page.h"

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::form {
struct Environment;
}  // namespace quellar::window::form

namespace quellar::window::test_pages {

class GeneratorTimer;

// The step-pulse generator of the page "Teszt": `Impulzus` switches it on at the rate typed into
// `Seb`, and while it runs each tick of `Timer1` refreshes the spindle relay line and gives one
// step pulse to the jog held on `Mozg`. The generator shares the data-register bits with
// PC-Link, so a tick that falls due during a transfer is skipped. The ticks run on a timing
// thread of their own (see GeneratorTimer); what they read of the window is atomic.
class PulseGenerator : public QObject {
    Q_OBJECT
  public:
    // The environment tells where the ticks come from; null: a timing thread.
    PulseGenerator(const TestPage& page, board_link::BoardLink& board,
                   const form::Environment* environment, QObject* parent = nullptr);
    ~PulseGenerator() override;

    GeneratorTimer& timer() const { return *m_timer; }  // `Timer1`
    diagnostics::JogFlags& jogFlags() { return m_jog; }

    // `Timer1`'s tick, on whichever thread calls it.
    void timer1Tick();

    // The stop from outside, run when the operator works the tab strip: stop `Timer1`, release
    // `Impulzus`, enable the bit boxes.
    void stopFromOutside();

    // The choices kept in the settings store.
    QString rateText() const;
    void setRateText(const QString& text);
    bool inverted(std::size_t axis) const;
    void setInverted(std::size_t axis, bool on);

  private:
    void impulzusChanged(bool pressed);
    void start();
    void stopped();
    void sebEdited();
    void setBitBoxesEnabled(bool enabled);

    const TestPage& m_page;
    board_link::BoardLink& m_board;
    GeneratorTimer* m_timer;
    diagnostics::JogFlags m_jog;
    std::atomic<bool> m_spindlePressed = false;
    // `LptBase` and `LptControl` as stored when the generator was switched on.
    std::optional<diagnostics::GeneratorAddresses> m_addresses;
    // Half an interval between two steps of an axis, from the running rate.
    diagnostics::StepSpacing m_spacing;
};

}  // namespace quellar::window::test_pages
