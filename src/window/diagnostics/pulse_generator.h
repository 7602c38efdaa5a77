#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <optional>

#include "core/diagnostics/jog_flags.h"
#include "core/diagnostics/pulse_tick.h"
#include "core/diagnostics/step_spacing.h"
#include "window/diagnostics/test_page.h"

namespace quellar::window {

class BoardLink;
class GeneratorTimer;

// The step-pulse generator of the page "Teszt": `Impulzus` switches it on at the rate typed into
// `Seb`, and while it runs each tick of `Timer1` refreshes the spindle relay line and gives one
// step pulse to the jog held on `Mozg`. The generator shares the data-register bits with
// PC-Link, so a tick that falls due during a transfer is skipped.
class PulseGenerator : public QObject {
    Q_OBJECT
  public:
    PulseGenerator(const TestPage& page, BoardLink& board, QObject* parent = nullptr);

    GeneratorTimer& timer() const { return *m_timer; }  // `Timer1`
    diagnostics::JogFlags& jogFlags() { return m_jog; }

    // `Timer1`'s tick.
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
    BoardLink& m_board;
    GeneratorTimer* m_timer;
    diagnostics::JogFlags m_jog;
    // `LptBase` and `LptControl` as stored when the generator was switched on.
    std::optional<diagnostics::GeneratorAddresses> m_addresses;
    // Half an interval between two steps of an axis, from the running rate.
    diagnostics::StepSpacing m_spacing;
};

}  // namespace quellar::window
