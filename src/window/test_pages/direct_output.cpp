/*
 * Writes bytes straight to the data and control registers from two button clicks. Both handlers
 * fetch the addresses anew through takeAndShowAddresses() and write nothing without them. The
 * generator shares these registers, so it has to be stopped before the first write.
 */
#include "window/test_pages/direct_output.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "core/diagnostics/bit_output.h"
#include "window/board_link/board_link.h"
#include "window/test_pages/generator_timer.h"
#include "window/test_pages/lpt_addresses.h"
#include "window/test_pages/pulse_generator.h"

namespace quellar::window::test_pages {

namespace {

// Index i of the result is the box Bitcim[i], so the page needs at least as many boxes as
// BitChecks has entries.
diagnostics::BitChecks ticksOf(const TestPage& page) {
    diagnostics::BitChecks checks{};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        checks[i] = page.Bitcim[i]->isChecked();
    }
    return checks;
}

}  // namespace

DirectOutput::DirectOutput(const TestPage& page, board_link::BoardLink& board,
                           PulseGenerator& generator, QObject* parent)
    : QObject(parent), m_page(page), m_board(board), m_generator(generator) {
    connect(page.Kuld, &QPushButton::clicked, this, &DirectOutput::kuldClick);
    connect(page.Torles, &QPushButton::clicked, this, &DirectOutput::torlesClick);
}

// Without addresses the result is empty and the labels keep their former text.
std::optional<diagnostics::GeneratorAddresses> DirectOutput::takeAndShowAddresses() {
    const auto addresses = takeLptAddresses(m_board);
    if (addresses) {
        m_page.Cim1->setText(QString::fromStdString(diagnostics::addressLabel(addresses->data)));
        m_page.Cim2->setText(QString::fromStdString(diagnostics::addressLabel(addresses->control)));
    }
    return addresses;
}

// The addresses come first here: if there are none, a running generator is left as it was.
void DirectOutput::kuldClick() {
    const auto addresses = takeAndShowAddresses();
    if (!addresses) {
        return;
    }
    GeneratorTimer& timer = m_generator.timer();
    // stop() returns only when no tick runs, so no late step can overwrite the bytes written
    // below.
    if (timer.isActive()) {
        m_page.Impulzus->setChecked(false);
        timer.stop();
        m_page.SpindleGomb->setChecked(false);
    }
    const diagnostics::BitChecks checks = ticksOf(m_page);
    m_board.write(addresses->data, diagnostics::directDataByte(checks));
    m_board.write(addresses->control, diagnostics::directControlByte(checks, m_board.pins()));
}

// Unlike kuldClick(), this stops the generator before it asks for the addresses, so the pulses end
// even when none can be had.
void DirectOutput::torlesClick() {
    m_generator.timer().stop();
    m_page.Impulzus->setChecked(false);
    const auto addresses = takeAndShowAddresses();
    if (!addresses) {
        return;
    }
    m_board.write(addresses->data, 0);
    m_board.write(addresses->control, 0);
}

}  // namespace quellar::window::test_pages
