/*
 * Draws upload progress by rewriting one terminal line from its start on each call.
 */
#include "progress_bar.h"

#include "core/i18n/language.h"

#include <algorithm>
#include <iomanip>
#include <string>

namespace quellar::cli {

namespace {

constexpr std::size_t kWidth = 20;

}  // namespace

ProgressBar::ProgressBar(std::ostream& terminal, std::size_t total)
    : m_terminal(terminal), m_total(total) {}

void ProgressBar::show(std::size_t sent) {
    sent = std::min(sent, m_total);
    // An empty upload counts as complete, which avoids dividing by zero. Rounding down keeps the
    // bar short of full until the end: 199 of 200 gives 19 marks and 99%.
    const std::size_t done = m_total == 0 ? kWidth : sent * kWidth / m_total;
    const std::size_t percent = m_total == 0 ? 100 : sent * 100 / m_total;
    m_terminal << i18n::translate("Quellar", "\rFeltöltés [") << std::string(done, '#')
               << std::string(kWidth - done, ' ') << "] " << std::setw(3) << percent << "%  "
               << sent << '/' << m_total << i18n::translate("Quellar", " bájt");
    if (sent >= m_total) {
        m_terminal << '\n';
    }
    // Without a newline the text could stay in the buffer.
    m_terminal.flush();
}

}  // namespace quellar::cli
