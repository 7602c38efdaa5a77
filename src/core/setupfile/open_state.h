#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "core/params/axis.h"
#include "core/params/edition.h"
#include "core/params/shown_figures.h"
#include "core/setupfile/failure.h"
#include "core/setupfile/setup_reader.h"
#include "core/setupfile/setup_writer.h"

// What opening a setup file does to the window's controls, for the window and the command-line
// tool alike. Each value is applied as soon as it is read, through the change rules of the
// control it lands in: the same rules the window's handlers run (core/params/value_rules.h,
// core/diagnostics/tuning_rules.h, core/diagnostics/special_functions.h).
namespace quellar::setupfile {

// The part of the window that a setup file reads or writes.
struct SetupState {
    std::array<std::string, params::kValueCount> parameterTexts;  // text boxes TF, T1, T2, T3
    std::array<int, params::kValueCount> parameterSpins{};        // spin buttons FolLe
    int function = 0;                                             // entry of Funkcio
    std::string utText;
    int utfolle = 0;
    std::string turesText;
    int turesfolle = 0;
    std::string verz;
    std::array<std::string, 3> firmwareVersion;
    std::array<bool, params::kAxisCount> fullStep{};
    params::Edition edition = params::Edition::Tamax;
    double timeBase = params::kTamaxTimeBase;
    bool modified = false;

    bool operator==(const SetupState&) const = default;
};

// The window right after start-up: the design values, function 0, Ut 1000, Tures 1, firmware
// 5.0.3 shown as "V?.?.?", the Tamax edition.
SetupState startUpState();

// What a save writes from the state.
SetupLines linesOf(const SetupState& state);

// The figures that a recomputation makes of the state.
params::ShownFigures figuresOf(const SetupState& state);

enum class OpenEnd {
    Complete,    // all 22 values applied, the edition of line 17 applied, modified cleared
    EndedEarly,  // the file ended first: its values stay, no message, edition and flag untouched
    Failed,      // a value was refused or the file is no setup file: the values before it stay
};

struct SetupOpenResult {
    SetupState state;
    OpenEnd end = OpenEnd::Complete;
    std::optional<FailureCode> failure;  // set when end is Failed
    std::size_t valuesApplied = 0;
    // Function 5 met the Vorel edition and was put back to 0; the window tells the operator
    // with `functionMessage`: the click rule's refusal when the edition was Vorel already, the
    // drop of applying Vorel when the file brought it.
    bool functionCleared = false;
    std::string functionMessage;
    // The nine captions and the figures kept behind them as the open leaves them: those of the
    // last recomputation (a parameter spin that moved, the edition of a complete file), with
    // the hold captions redrawn by every T2 text changed since; the ones given when neither
    // happened.
    params::ShownFigures figures;
};

// Applies the values read from a file to `state`, the window as it was before opening, whose
// captions and kept figures are `figures`. Each value runs the change rules of the control it
// lands in, with every effect they have when the operator changes that control.
//
// An empty field is the empty text and goes through the same rules as any other text: it reads
// as 0, so it is refused for a parameter, selects function 0, turns Ut into "1", sets Tures to
// 0, empties Verz, gives a firmware part "0" and unchecks a switch. A refused parameter
// leaves both its text box and its spin button as they were.
SetupOpenResult openSetupFile(const ReadResult& read, SetupState state,
                              const params::ShownFigures& figures);

// The same from a window whose captions show what a recomputation makes of `state`, as after
// start-up.
SetupOpenResult openSetupFile(const ReadResult& read, SetupState state);

}  // namespace quellar::setupfile
