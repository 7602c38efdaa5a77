#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/board/messages.h"

namespace quellar::diagnostics {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb loadGreen{0, 255, 0};
inline constexpr Rgb loadYellow{255, 255, 0};
inline constexpr Rgb loadRed{255, 0, 0};

// What the window shows and sends after an accepted load step.
struct LoadStep {
    int level;                   // `LoadLevel`, 1..12
    int ledValue;                // level of `LEDsav` on its 0..100 scale
    board::CoilCommand command;  // the phase this step energises
    Rgb colour;                  // text colour of `Taptext`
    std::string text;            // text of `Taptext`, " 16.66%" .. " 200%"
    bool warning;                // `Figy` and `Figy2` lit
};

inline constexpr int maxLoadLevel = 12;
// `LEDsav` marks the 100 % and 150 % loads.
inline constexpr int ledMark100 = 50;
inline constexpr int ledMark150 = 75;
// `Taptext` while no load is applied.
inline constexpr std::string_view idleLoadText = "0%";

// The power-supply load test. Each step energises one more phase, X, Y, Z in turn and L1..L4
// per round, so six steps load the supply with every axis at two phases (100 %) and twelve with
// four (200 %). Going past 100 % needs `TulH`, past 150 % also `Teh200`. Nothing is measured:
// the level is the count of steps taken.
class LoadTest {
  public:
    int level() const { return m_level; }

    // A `TapFel` click. Nothing when the permission boxes refuse the step (the window beeps and
    // shows everything as it was). At 12 a step sends the last phase again and stays at 12.
    std::optional<LoadStep> step(bool tulH, bool teh200);

    // `TapStop`, or a phase-test selection while loaded: back to level 0. Returns the off
    // commands of X, Y and Z.
    std::array<std::uint8_t, 9> stop();

  private:
    int m_level = 0;
};

}  // namespace quellar::diagnostics
