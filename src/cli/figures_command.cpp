#include "commands.h"
#include "setup_loading.h"
#include "shown_figures.h"

namespace quellar::cli {

namespace {

constexpr char kAxisLetters[] = {'X', 'Y', 'Z'};

}  // namespace

ExitCode runFigures(const std::string& file, Console& console) {
    const auto opened = openAtStartUp(file, console);
    if (!opened) {
        return ExitCode::File;
    }
    const ShownFigures figures = shownAfterOpening(*opened, setupfile::startUpState());
    for (int axis = 0; axis < params::kAxisCount; ++axis) {
        const AxisCaptions& captions = figures[axis];
        console.out << kAxisLetters[axis] << '\t' << captions.hold << '\t' << captions.peak << '\t'
                    << captions.limit << '\n';
    }
    return ExitCode::Ok;
}

}  // namespace quellar::cli
