#include "commands.h"
#include "core/params/shown_figures.h"
#include "setup_loading.h"

namespace quellar::cli {

namespace {

constexpr char kAxisLetters[] = {'X', 'Y', 'Z'};

}  // namespace

ExitCode runFigures(const std::string& file, Console& console) {
    const auto opened = openAtStartUp(file, console);
    if (!opened) {
        return ExitCode::File;
    }
    // A file that moved no spin before it ended leaves the captions of start-up.
    const params::ShownCaptions shown = params::captionsOf(opened->figures);
    for (int axis = 0; axis < params::kAxisCount; ++axis) {
        const params::AxisCaptions& captions = shown[static_cast<std::size_t>(axis)];
        console.out << kAxisLetters[axis] << '\t' << captions.hold << '\t' << captions.peak << '\t'
                    << captions.limit << '\n';
    }
    return ExitCode::Ok;
}

}  // namespace quellar::cli
