#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/i18n/language.h"

// The maker of the driver board, as a board's distributor names it in the file quellar.conf
// beside the executable: the web address shown below the tab control, and the maker's name.
namespace quellar::app {

// The file's name, letter case included.
inline constexpr std::string_view kMakerFileName = "quellar.conf";

// The file holds a few lines; anything larger is not that file and is left unread. The window
// reads one byte more to know that the file was longer.
inline constexpr std::size_t kMaxMakerFileBytes = std::size_t{64} << 10;

// The section and the keys of the file.
inline constexpr std::string_view kMakerSection = "Maker";
inline constexpr std::string_view kMakerNameKey = "Name";
inline constexpr std::string_view kMakerAddressKey = "Address";

struct Maker {
    std::string name;     // empty when the file names none
    std::string address;  // empty when the file gives none: then nothing is shown
};

// Why the file was left unread; the window then shows no address.
enum class MakerFileFault {
    TooLarge,    // over kMaxMakerFileBytes
    NotUtf8,     // the file is no UTF-8 text
    Unreadable,  // it is there but cannot be read
};

struct MakerReading {
    Maker maker;
    std::optional<MakerFileFault> fault;
};

// The maker named by the file's bytes (up to kMaxMakerFileBytes + 1 of them). A leading
// byte-order mark is dropped. Values are taken as single lines: a control character in them
// (a "\n" written as an escape, a tab) stands as a blank, and the blanks around are dropped.
MakerReading readMakerFile(std::string_view fileBytes);

// The line on the standard error that says why the file at `path` was left unread.
std::string makerFileFaultMessage(MakerFileFault fault, std::string_view path);

}  // namespace quellar::app
