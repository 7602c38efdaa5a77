#pragma once

// What the programs' error output says in its own voice.

#include <cstddef>
#include <string>

namespace quellar::app {

// The line that stands, on the error output, for `count` lines it had to drop because it took
// nothing for a while (files::ErrorWriter), in the current language.
std::string droppedErrorLinesNotice(std::size_t count);

}  // namespace quellar::app
