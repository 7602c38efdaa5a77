// Feeds arbitrary bytes to the setup-file reader, as hand-edited, truncated or foreign files
// reach it, and checks that what it returns holds together and survives a save and reopen.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/numtext/numtext.h"
#include "core/params/axis.h"
#include "core/setupfile/cp1250.h"
#include "core/setupfile/field_reader.h"
#include "core/setupfile/field_values.h"
#include "core/setupfile/open_state.h"
#include "core/setupfile/setup_reader.h"
#include "core/setupfile/setup_writer.h"

namespace {

using namespace quellar;
using namespace quellar::setupfile;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool within(std::string_view part, std::string_view whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

void splitAll(std::string_view bytes) {
    FieldReader fields(bytes);
    std::size_t before = 0;
    while (const auto field = fields.field()) {
        require(within(*field, bytes));
        require(fields.consumed() > before && fields.consumed() <= bytes.size());
        before = fields.consumed();
        numtext::wholeNumber(numtext::numericValue(*field));
    }
    FieldReader lines(bytes);
    while (const auto line = lines.wholeLine()) {
        require(within(*line, bytes));
        require(line->find_first_of("\r\n") == std::string_view::npos);
    }
    require(lines.consumed() == bytes.size());
}

void checkState(const SetupState& s) {
    for (const int spin : s.parameterSpins) {
        require(spin >= params::kMinValue && spin <= params::kMaxValue);
    }
    require(s.function >= 0 && s.function <= 5);
    require(s.utfolle >= 1 && s.utfolle <= 65535);
    require(s.turesfolle >= 0 && s.turesfolle <= 255);
}

// A complete open, saved and opened again right after start-up, gives the same window.
void checkRoundTrip(const SetupOpenResult& opened) {
    const std::string saved = writeSetupFile(linesOf(opened.state));
    const ReadResult read = readSetupFile(saved);
    require(read.end == ReadEnd::Complete && read.consumed == saved.size());
    const SetupOpenResult reopened = openSetupFile(read, startUpState());
    require(reopened.end == OpenEnd::Complete);
    require(reopened.state == opened.state);
}

// Whatever text the window lets the operator type into lines 14 and 15, save then open gives it
// back in its line, and every other line as it was.
void checkTypedText(const std::string& typed) {
    if (!storableField(typed)) {
        return;
    }
    SetupLines lines = linesOf(startUpState());
    lines.ut = typed;
    lines.tures = typed;
    const std::string saved = writeSetupFile(lines);
    const ReadResult read = readSetupFile(saved);
    require(read.end == ReadEnd::Complete && read.consumed == saved.size());
    const std::string asStored = cp1250::toUtf8(cp1250::fromUtf8(typed));
    require(read.values[13] == asStored && read.values[14] == asStored);
    require(read.values[15] == lines.verz && read.values[21] == "F");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    splitAll(bytes);
    require(cp1250::fromUtf8(cp1250::toUtf8(bytes)) == bytes);
    cp1250::fromUtf8(bytes);

    const ReadResult read = readSetupFile(bytes);
    require(read.values.size() <= kLineCount && read.consumed <= bytes.size());
    require((read.end == ReadEnd::Complete) == (read.values.size() == kLineCount));
    checkTypedText(cp1250::toUtf8(bytes));
    for (std::size_t line = 0; line < read.values.size(); ++line) {
        const std::string& value = read.values[line];
        // What a file gave can always be saved again; lines 1 and 2 are written whole.
        require(line < 2 || storableField(value));
        numtext::wholeNumber(numtext::numericValue(value));
        parameterSpinValue(value);
        functionIndex(value);
        firmwarePart(value);
    }

    SetupState vorel = startUpState();
    vorel.edition = params::Edition::Vorel;
    vorel.timeBase = params::kVorelTimeBase;
    for (const SetupState& before : {startUpState(), vorel}) {
        const SetupOpenResult opened = openSetupFile(read, before);
        checkState(opened.state);
        require(opened.valuesApplied <= read.values.size());
        require(opened.failure.has_value() == (opened.end == OpenEnd::Failed));
        require(opened.functionCleared == !opened.functionMessage.empty());
        // A complete open ends with a recomputation on the file's edition.
        if (opened.end == OpenEnd::Complete) {
            require(opened.figures == figuresOf(opened.state));
        }
        if (opened.end == OpenEnd::Complete) {
            require(!opened.state.modified);
            checkRoundTrip(opened);
        }
    }
    return 0;
}
