#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/i18n/language.h"

// The text of the page "Infó", made from the file Info.txt beside the executable.
namespace quellar::app {

// What the page shows when there is no Info.txt.
inline constexpr std::string_view kMissingInfoText = QUELLAR_TRANSLATE_NOOP("Quellar", "hiányzik");

// Why an Info.txt that is there cannot be shown.
enum class InfoFileFault {
    Folder,      // a folder of that name
    NotAFile,    // a named pipe, a device or a socket: opening it could wait for ever
    Unreadable,  // its permissions forbid reading it, or reading it failed
};

// The short notice that the page shows in place of such a file, in the current language.
std::string infoFaultNotice(InfoFileFault fault);

// A notes file is a few kilobytes; this much is read at most, so a huge file cannot stall the
// start. The window reads one byte more to know that the file was longer.
inline constexpr std::size_t kMaxInfoFileBytes = std::size_t{1} << 20;

// The file's lines, each followed by CR LF. A line ends at a CR or at a CR LF; a lone LF stays
// inside its line, and a last line without an ending counts as a line. The file is code page
// 1250 unless it is valid UTF-8 (as today's editors write it), which is taken as it is, a
// leading byte-order mark dropped. Of a file longer than kMaxInfoFileBytes only the complete
// lines within that size are shown, after a notice line and an empty line that say so.
std::string composeInfoText(std::string_view fileBytes);

}  // namespace quellar::app
