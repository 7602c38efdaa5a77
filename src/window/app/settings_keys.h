#pragma once

#include <QString>
#include <array>

// The names under which the operator's choices live in the per-user settings store. Stores of
// earlier runs depend on them: never rename one.
namespace quellar::window::settings_keys {

inline const QString kSection = QStringLiteral("Setup");

inline const QString kLpt = QStringLiteral("LPT");  // selected index of the port list
inline const QString kSeb = QStringLiteral("Seb");  // pulse rate of the step generator
// Direction inversion of the X, Y and Z jog buttons.
inline const std::array<QString, 3> kInv{QStringLiteral("Inv0"), QStringLiteral("Inv1"),
                                         QStringLiteral("Inv2")};
inline const QString kPcb = QStringLiteral("PCB");    // board revision, "32" or "40"
inline const QString kPort = QStringLiteral("Port");  // port back-end, as --port takes it

}  // namespace quellar::window::settings_keys
