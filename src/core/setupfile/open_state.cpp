#include "core/setupfile/open_state.h"

#include <utility>

#include "core/diagnostics/special_functions.h"
#include "core/diagnostics/tuning_figures.h"
#include "core/i18n/language.h"
#include "core/numtext/numtext.h"
#include "core/setupfile/field_values.h"
#include "core/setupfile/line_numbers.h"

namespace quellar::setupfile {
namespace {

// The handler chains of the tuning controls. Setting a text or a spin value runs that control's
// change rule unless it already holds the value; a rule that rewrites a text runs again, and
// the second round finds everything within its limits, so the chains end.
class TuningRules {
  public:
    explicit TuningRules(SetupState& state) : m_state(state) {}

    void setUtText(const std::string& text) {
        if (m_state.utText != text) {
            m_state.utText = text;
            if (const auto limited = diagnostics::limitUt(m_state.utText)) {
                setUtText(*limited);
            }
            setUtfolle(diagnostics::utSpinValue(m_state.utText));
        }
    }

    void setTuresText(const std::string& text) {
        if (m_state.turesText != text) {
            m_state.turesText = text;
            if (const auto limited = diagnostics::limitTures(m_state.turesText)) {
                setTuresText(*limited);
            }
            setTuresfolle(diagnostics::turesSpinValue(m_state.turesText));
        }
    }

  private:
    void setUtfolle(int value) {
        if (m_state.utfolle != value) {
            m_state.utfolle = value;
            setUtText(diagnostics::utTextOfSpin(value));
        }
    }

    void setTuresfolle(int value) {
        if (m_state.turesfolle != value) {
            m_state.turesfolle = value;
            setTuresText(diagnostics::turesTextOfSpin(value));
        }
    }

    SetupState& m_state;
};

class Opener {
  public:
    explicit Opener(SetupState state) { m_result.state = std::move(state); }

    // False when the value stops the command.
    bool apply(std::size_t line, const std::string& field) {
        SetupState& s = m_result.state;
        if (line < params::kValueCount) {
            return applyParameter(line, field);
        }
        if (line == line::kFunction) {
            const Checked<int> index = functionIndex(field);
            if (!index.ok()) {
                return fail(*index.failure);
            }
            selectFunction(index.value);
        } else if (line == line::kUt) {
            TuningRules(s).setUtText(field);
        } else if (line == line::kTures) {
            TuningRules(s).setTuresText(field);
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

    // The edition follows the major part of the firmware version.
    void applyEdition() {
        SetupState& s = m_result.state;
        const params::EditionChoice choice =
            params::editionForMajor(numtext::numericValue(s.firmwareVersion[0]));
        s.edition = choice.edition;
        s.timeBase = choice.timeBase;
        if (!functionStays()) {
            clearFunction(diagnostics::functionForbiddenMessage);
        }
        s.modified = false;
        recompute();
    }

    bool fail(FailureCode code) {
        m_result.end = OpenEnd::Failed;
        m_result.failure = code;
        return false;
    }

    void endedEarly() { m_result.end = OpenEnd::EndedEarly; }

    SetupOpenResult take(std::size_t applied) {
        m_result.valuesApplied = applied;
        return std::move(m_result);
    }

  private:
    bool applyParameter(std::size_t i, const std::string& field) {
        const Checked<int> spin = parameterSpinValue(field);
        if (!spin.ok()) {
            return fail(*spin.failure);
        }
        SetupState& s = m_result.state;
        s.parameterTexts[i] = field;
        if (s.parameterSpins[i] != spin.value) {
            // The spin button's change rule: mark the set modified, show the spin's digits,
            // recompute every figure.
            s.parameterSpins[i] = spin.value;
            s.modified = true;
            s.parameterTexts[i] = std::to_string(spin.value);
            recompute();
        }
        return true;
    }

    // Selecting the entry already selected runs no click rule.
    void selectFunction(int index) {
        SetupState& s = m_result.state;
        if (s.function == index) {
            return;
        }
        s.function = index;
        if (!functionStays()) {
            clearFunction(diagnostics::functionRefusedMessage);
        }
    }

    // The forced pulse watch exists only in the Tamax firmware.
    bool functionStays() const {
        const SetupState& s = m_result.state;
        return diagnostics::functionAllowed(static_cast<std::size_t>(s.function),
                                            s.edition == params::Edition::Tamax);
    }

    void clearFunction(std::string (*message)(std::string_view entryText)) {
        m_result.functionMessage = message(i18n::translate(
            "Quellar",
            diagnostics::funkcioEntries[static_cast<std::size_t>(m_result.state.function)]));
        m_result.state.function = static_cast<int>(diagnostics::funkcioOff);
        m_result.functionCleared = true;
    }

    void recompute() { m_result.figures = figuresOf(m_result.state); }

    SetupOpenResult m_result;
};

}  // namespace

SetupState startUpState() {
    SetupState s;
    for (int i = 0; i < params::kValueCount; ++i) {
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
    s.firmwareVersion = {"5", "0", "3"};
    s.edition = params::Edition::Tamax;
    s.timeBase = params::kTamaxTimeBase;
    return s;
}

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
    Opener opener(std::move(state));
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
