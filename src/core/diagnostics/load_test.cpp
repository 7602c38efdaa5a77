/*
 * Runs the load test from a single counter, the level. An accepted step raises it and derives the
 * coil command, the gauge value, the colour, the text and the warning from the new level; a
 * refused one leaves it alone. Stopping resets it and returns the bytes that switch the axes off.
 */
#include "core/diagnostics/load_test.h"

#include <algorithm>

#include "core/board/axis.h"
#include "core/numtext/numtext.h"

namespace quellar::diagnostics {

namespace {

constexpr int kFullLoad = 6;
constexpr int kTulHLimit = 6;    // highest level reached without `TulH`
constexpr int kTeh200Limit = 9;  // highest level reached without `Teh200`
constexpr int kWarningLevel = 8;
// Slightly more than 100 / 12, so levels 6, 9 and 12 give 50.004, 75.006 and 100.008, which become
// the whole values 50, 75 and 100.
constexpr double kLedPerLevel = 8.334;
constexpr std::size_t kTextDigits = 6;

constexpr std::array<board::Coil, 4> kPhases{board::Coil::L1, board::Coil::L2, board::Coil::L3,
                                             board::Coil::L4};

Rgb colourOf(int level) {
    if (level > kTeh200Limit) {
        return loadRed;
    }
    return level > kTulHLimit ? loadYellow : loadGreen;
}

// The first six characters of the number text, leading blank included, then "%".
std::string percentText(int level) {
    // The text is cut, not rounded: level 1 is 16.666... and shows " 16.66%". Level 12 has fewer
    // than six characters and is kept whole.
    const double percent = level / static_cast<double>(kFullLoad) * 100;
    return numtext::numberText(percent).substr(0, kTextDigits) + "%";
}

}  // namespace

std::optional<LoadStep> LoadTest::step(bool tulH, bool teh200) {
    // Both limits test the level before the step, so level 6 is reached without `TulH` but not
    // left upwards. Above 9 both boxes must be ticked.
    if ((!tulH && m_level >= kTulHLimit) || (!teh200 && m_level >= kTeh200Limit)) {
        return std::nullopt;
    }
    m_level = std::min(m_level + 1, maxLoadLevel);
    // Level 5 gives index 4: axis 4 % 3 = 1 is Y, phase 4 / 3 = 1 is L2. The cap at 12 keeps the
    // phase index within 0..3.
    const auto index = static_cast<std::size_t>(m_level - 1);
    return LoadStep{
        .level = m_level,
        .ledValue = static_cast<int>(numtext::wholeNumber(m_level * kLedPerLevel)),
        .command = board::coilCommand(board::kAxes[index % board::kAxes.size()],
                                      kPhases[index / board::kAxes.size()]),
        .colour = colourOf(m_level),
        .text = percentText(m_level),
        .warning = m_level >= kWarningLevel,
    };
}

std::array<std::uint8_t, 9> LoadTest::stop() {
    m_level = 0;
    std::array<std::uint8_t, 9> bytes{};
    auto out = bytes.begin();
    for (const board::Axis axis : board::kAxes) {
        out = std::ranges::copy(board::coilCommand(axis, board::Coil::Off), out).out;
    }
    return bytes;
}

}  // namespace quellar::diagnostics
