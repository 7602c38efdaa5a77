#pragma once

namespace quellar::window {

// The form names the classic Windows fonts; map them to their metric-compatible free
// counterparts and set the window's default font.
void installFormFonts();

}  // namespace quellar::window
