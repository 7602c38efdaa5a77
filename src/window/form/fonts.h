#pragma once

#include <QString>

class QFont;

namespace quellar::window::form {

// The form names the classic Windows fonts ("Arial", "MS Sans Serif", "Times New Roman") and its
// captions are cut to their widths. Each is asked for by the names of its metric-compatible free
// counterparts: Liberation (the package depends on fonts-liberation), then Arimo / Tinos of the
// same metrics, then the classic font itself. Failing all of them the style hint takes the
// desktop's sans-serif or serif font, which runs wider and may cut some captions.
void askForFormFamily(QFont& font, const QString& formFamily);

// Whether the Liberation fonts the captions are measured in are installed.
bool formFontsInstalled();

// Sets the window's default font, the form's "MS Sans Serif" 8.25 pt, and says on the standard
// error output when the Liberation fonts are missing.
void installFormFonts();

}  // namespace quellar::window::form
