#include "core/setupfile/open_state.h"

#include <utility>

#include "core/diagnostics/special_functions.h"
#include "core/diagnostics/tuning_rules.h"
#include "core/i18n/language.h"
#include "core/numtext/numtext.h"
#include "core/params/value_rules.h"
#include "core/setupfile/field_values.h"
#include "core/setupfile/line_numbers.h"

namespace quellar::setupfile {
namespace {

// Applies a file's values to the controls they land in, in file order, with every effect the
// handlers have when the operator changes those controls: setting a text or a value runs that
// control's change rule unless it already holds it, and the rules are those the window's
// handlers run.
class Opener final : params::ValueControls,
                     diagnostics::TuningControls,
                     diagnostics::FunctionChoice {
  public:
    Opener(SetupState state, const params::ShownFigures& figures) {
        m_result.state = std::move(state);
        m_result.figures = figures;
    }

    // False when the value stops the command.
    bool apply(std::size_t line, const std::string& field) {
        SetupState& s = m_result.state;
        if (line < params::kValueCount) {
            return applyParameter(static_cast<int>(line), field);
        }
        if (line == line::kFunction) {
            const Checked<int> index = functionIndex(field);
            if (!index.ok()) {
                return fail(*index.failure);
            }
            select(index.value);
        } else if (line == line::kUt) {
            setUtText(field);
        } else if (line == line::kTures) {
            setTuresText(field);
        } else if (line == line::kVerz) {
            s.verz = field;
        } else if (line < line::kFirstFullStep) {
            const Checked<std::string> part = firmwarePart(field);
            if (!part.ok()) {
                return fail(*part.failure);
            }
            s.firmwareVersion[line - line::kFirstFirmware] = part.value;
        } else {
            s.fullStep[line - line::kFirstFullStep] = fullStepChecked(field);
        }
        return true;
    }

    // The edition follows the major part of the firmware version; applying it may drop a
    // function it lacks, then every figure is recomputed on the new time base.
    void applyEdition() {
        SetupState& s = m_result.state;
        const params::EditionChoice choice =
            params::editionForMajor(numtext::numericValue(s.firmwareVersion[0]));
        s.edition = choice.edition;
        s.timeBase = choice.timeBase;
        diagnostics::editionApplied(*this, s.edition);
        recomputeFigures();
        s.modified = false;
    }

    bool fail(FailureCode code) {
        m_result.end = OpenEnd::Failed;
        m_result.failure = code;
        // The fixed false lets a step record the failure and stop the command in one return
        // statement.
        return false;
    }

    void endedEarly() { m_result.end = OpenEnd::EndedEarly; }

    SetupOpenResult take(std::size_t applied) {
        m_result.valuesApplied = applied;
        return std::move(m_result);
    }

  private:
    // The text first, then the spin value: a text whose whole number the spin already holds
    // stays as the file wrote it. A number the spin button refuses stops the open before
    // either changes.
    bool applyParameter(int i, const std::string& field) {
        const Checked<int> spin = parameterSpinValue(field);
        if (!spin.ok()) {
            return fail(*spin.failure);
        }
        setValueText(i, field);
        setSpinValue(i, spin.value);
        return true;
    }

    void setSpinValue(int i, int value) {
        int& held = m_result.state.parameterSpins[slot(i)];
        if (held != value) {
            held = value;
            params::spinValueChanged(*this, i);
        }
    }

    static std::size_t slot(int i) { return static_cast<std::size_t>(i); }

    // The value grid.
    std::string valueText(int i) const override { return m_result.state.parameterTexts[slot(i)]; }
    void setValueText(int i, const std::string& text) override {
        std::string& held = m_result.state.parameterTexts[slot(i)];
        if (held != text) {
            held = text;
            params::valueTextChanged(*this, i);
        }
    }
    int spinValue(int i) const override { return m_result.state.parameterSpins[slot(i)]; }
    void markModified() override { m_result.state.modified = true; }
    void recomputeFigures() override { m_result.figures = figuresOf(m_result.state); }
    void redrawHoldCaptions() override {
        params::redrawHoldCaptions(m_result.figures, m_result.state.parameterTexts,
                                   m_result.state.timeBase);
    }

    // The tuning boxes.
    std::string utText() const override { return m_result.state.utText; }
    void setUtText(const std::string& text) override {
        if (m_result.state.utText != text) {
            m_result.state.utText = text;
            diagnostics::utTextChanged(*this);
        }
    }
    int utfolle() const override { return m_result.state.utfolle; }
    void setUtfolle(int value) override {
        if (m_result.state.utfolle != value) {
            m_result.state.utfolle = value;
            diagnostics::utfolleChanged(*this);
        }
    }
    std::string turesText() const override { return m_result.state.turesText; }
    void setTuresText(const std::string& text) override {
        if (m_result.state.turesText != text) {
            m_result.state.turesText = text;
            diagnostics::turesTextChanged(*this);
        }
    }
    int turesfolle() const override { return m_result.state.turesfolle; }
    void setTuresfolle(int value) override {
        if (m_result.state.turesfolle != value) {
            m_result.state.turesfolle = value;
            diagnostics::turesfolleChanged(*this);
        }
    }

    // The special function.
    int selected() const override { return m_result.state.function; }
    std::string entryText(int index) const override {
        return i18n::translate("Quellar", diagnostics::funkcioEntries[slot(index)]);
    }
    void tell(const std::string& message) override {
        m_result.functionMessage = message;
        m_result.functionCleared = true;
    }
    void select(int index) override {
        if (m_result.state.function != index) {
            m_result.state.function = index;
            diagnostics::functionChosen(*this, m_result.state.edition);
        }
    }

    SetupOpenResult m_result;
};

}  // namespace

SetupState startUpState() {
    SetupState s;
    for (int i = 0; i < params::kValueCount; ++i) {
        // Spin and text come from the same value, so the change rules start from a matching pair.
        const int value = params::designValue(params::kindOf(i));
        s.parameterSpins[i] = value;
        s.parameterTexts[i] = std::to_string(value);
    }
    s.function = 0;
    s.utText = "1000";
    s.utfolle = 1000;
    s.turesText = "1";
    s.turesfolle = 1;
    s.verz = "V?.?.?";
    // The firmware parts, edition and time base are set separately here, whereas a load derives
    // the last two from the first part. Changing one means checking the others.
    s.firmwareVersion = {"5", "0", "3"};
    s.edition = params::Edition::Tamax;
    s.timeBase = params::kTamaxTimeBase;
    return s;
}

// Spins, edition, time base and the modified flag are not passed on. Opening the file derives the
// spins from the texts and the edition from the first firmware part.
SetupLines linesOf(const SetupState& state) {
    SetupLines lines;
    lines.parameterTexts = state.parameterTexts;
    lines.function = state.function;
    lines.ut = state.utText;
    lines.tures = state.turesText;
    lines.verz = state.verz;
    lines.firmwareVersion = state.firmwareVersion;
    lines.fullStep = state.fullStep;
    return lines;
}

params::ShownFigures figuresOf(const SetupState& state) {
    return params::figuresOf(state.parameterTexts, state.timeBase, state.edition);
}

SetupOpenResult openSetupFile(const ReadResult& read, SetupState state) {
    const params::ShownFigures figures = figuresOf(state);
    return openSetupFile(read, std::move(state), figures);
}

SetupOpenResult openSetupFile(const ReadResult& read, SetupState state,
                              const params::ShownFigures& figures) {
    Opener opener(std::move(state), figures);
    std::size_t applied = 0;
    for (const std::string& value : read.values) {
        if (!opener.apply(applied, value)) {
            return opener.take(applied);
        }
        ++applied;
    }
    switch (read.end) {
        case ReadEnd::Complete:
            opener.applyEdition();
            break;
        case ReadEnd::EndedEarly:
            opener.endedEarly();
            break;
        case ReadEnd::TooLong:
            opener.fail(FailureCode::NotASetupFile);
            break;
    }
    return opener.take(applied);
}

}  // namespace quellar::setupfile
