#pragma once

#include <array>
#include <string_view>

// The names under which the operator's choices live in the per-user settings store, for every
// program that reads or writes it. Stores of earlier runs depend on them: never rename one.
namespace quellar::app::settings_keys {

inline constexpr std::string_view kSection = "Setup";

inline constexpr std::string_view kLpt = "LPT";  // selected index of the port list
inline constexpr std::string_view kSeb = "Seb";  // pulse rate of the step generator
// Direction inversion of the X, Y and Z jog buttons.
inline constexpr std::array<std::string_view, 3> kInv{"Inv0", "Inv1", "Inv2"};
inline constexpr std::string_view kPcb = "PCB";    // board revision, "32" or "40"
inline constexpr std::string_view kPort = "Port";  // port back-end, as --port takes it
inline constexpr std::string_view kLang = "Lang";  // "hu" or "en", as --lang takes it
// The folder of the setup file last chosen in a file dialog.
inline constexpr std::string_view kMappa = "Mappa";

}  // namespace quellar::app::settings_keys
