#pragma once

#include <QString>
#include <array>

namespace quellar::window::form {

// The few values the handlers share besides what the controls themselves hold.
struct SharedState {
    bool modified = false;
    double timeBase = 0.0001;  // seconds per parameter count
    std::array<QString, 3> firmwareVersion{QStringLiteral("5"), QStringLiteral("0"),
                                           QStringLiteral("3")};
    std::array<double, 3> holdPeriod{};
    std::array<double, 3> peakRate{};
    std::array<double, 3> limitRate{};
    int loadLevel = 0;
};

}  // namespace quellar::window::form
