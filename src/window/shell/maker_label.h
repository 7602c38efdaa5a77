#pragma once

#include <QString>
#include <functional>

#include "core/app/maker_file.h"
#include "window/shell/info_page_text.h"

class QLabel;

// The maker's web address below the tab control (`Label13`), from quellar.conf beside the
// executable, where a board's distributor names the maker.
namespace quellar::window::shell {

// The maker named in quellar.conf in `folder`. Nothing of that exact name there, or no regular
// file: no maker. A file too large, no UTF-8 text or unreadable: no maker, and a line on the
// standard error through `printError` (when set) that says why.
app::Maker makerOf(const QString& folder, const std::function<void(const QString&)>& printError,
                   const FileBytesReader& read = readFileBytes);

// The address as plain text, sized to it, with the maker's name as its tool tip; without an
// address the label is empty and has no tool tip.
void showMaker(QLabel& Label13, const app::Maker& maker);

}  // namespace quellar::window::shell
