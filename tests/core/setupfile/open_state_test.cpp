#include "core/setupfile/open_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup_file.h"
#include "tuning_cases.h"

namespace quellar::setupfile {
namespace {

using params::Edition;
using testing::fileOf;
using testing::startUpLines;
using testing::startUpWith;

// The figures are left at their default here; a test that carries them from one open to the next
// has to call openSetupFile() itself.
SetupOpenResult open(const std::vector<std::string>& lines, SetupState before = startUpState()) {
    return openSetupFile(readSetupFile(fileOf(lines)), std::move(before));
}

// Opening the start-up lines over the start-up state must change nothing, the modified flag
// included.
TEST(OpenState, StartUpFileGivesTheStartUpState) {
    const SetupOpenResult result = open(startUpLines());
    EXPECT_EQ(result.end, OpenEnd::Complete);
    EXPECT_EQ(result.valuesApplied, kLineCount);
    EXPECT_FALSE(result.functionCleared);
    EXPECT_EQ(result.state, startUpState());
}

TEST(OpenState, SavedStateOpensBackUnchanged) {
    SetupState saved = startUpState();
    saved.parameterTexts[4] = "250";
    saved.parameterSpins[4] = 250;
    saved.function = 3;
    saved.utText = "33333";
    saved.utfolle = 33333;
    saved.turesText = "0";
    saved.turesfolle = 0;
    saved.verz = "V 2.1 ő";
    saved.firmwareVersion = {"3", "1", "12"};
    saved.fullStep = {false, true, true};
    // Major number 3 brings this time base when the file is opened, so the saved state has to hold
    // it for the comparison to succeed.
    saved.timeBase = params::kVorelTimeBase;
    // Opened over the start-up state and not over `saved`, so each value that differs has to come
    // from the file.
    const SetupOpenResult result =
        openSetupFile(readSetupFile(writeSetupFile(linesOf(saved))), startUpState());
    EXPECT_EQ(result.end, OpenEnd::Complete);
    EXPECT_EQ(result.state, saved);
}

// "12.4" rounds to 12, the spin moves there, and the move writes the spin's own number over the
// text.
TEST(OpenState, ParameterTextIsRewrittenWhenTheSpinMoves) {
    const SetupOpenResult result = open(startUpWith(1, "12.4"));
    EXPECT_EQ(result.state.parameterSpins[0], 12);
    EXPECT_EQ(result.state.parameterTexts[0], "12");
}

// The same input as above, but the spin is at 12 already: without a move nothing rewrites the
// text, and "12.4" stays as read.
TEST(OpenState, ParameterTextStaysWhenTheSpinAlreadyHoldsTheNumber) {
    SetupState before = startUpState();
    before.parameterSpins[0] = 12;
    before.parameterTexts[0] = "12";
    const SetupOpenResult result = open(startUpWith(1, "12.4"), before);
    EXPECT_EQ(result.state.parameterSpins[0], 12);
    EXPECT_EQ(result.state.parameterTexts[0], "12.4");
}

// A T2 text rewritten without moving its spin redraws the hold captions from the kept hold
// periods and the T3 texts as they stand: the "24.4" that an earlier short file left in Z's T3
// box shows in Z's duty, the kept hold period of 48 counts in its frequency.
TEST(OpenState, T2TextRedrawsTheHoldCaptionsFromTheKeptHoldPeriods) {
    std::vector<std::string> first = startUpLines();
    first[11] = "24.4";
    // Ends the file right after Z's T3 line, so no later line has a part in the result.
    first.resize(12);
    std::vector<std::string> second = startUpLines();
    second[6] = "24.0";
    // Ends the file before the T3 lines; reading them again would replace the "24.4" that this
    // test depends on.
    second.resize(7);

    const SetupOpenResult afterFirst = open(first);
    // Still 50%, that is 24 of 48: taking the text "24.4" without moving the spin did not redraw
    // the caption.
    EXPECT_EQ(afterFirst.figures[2].captions.hold, "631.313 Hz (50%)");
    // Both the state and the figures of the first open are handed on, since the redraw needs the
    // old T3 text and the kept hold period.
    const SetupOpenResult afterSecond =
        openSetupFile(readSetupFile(fileOf(second)), afterFirst.state, afterFirst.figures);

    EXPECT_EQ(afterSecond.end, OpenEnd::EndedEarly);
    EXPECT_EQ(afterSecond.state.parameterTexts[6], "24.0");
    EXPECT_EQ(afterSecond.state.parameterSpins[6], 24);
    // X's T3 text is still 24, so its redrawn caption reads the same as before.
    EXPECT_EQ(afterSecond.figures[0].captions.hold, "631.313 Hz (50%)");
    EXPECT_EQ(afterSecond.figures[2].captions.hold, "631.313 Hz (50.8%)");
    EXPECT_EQ(afterSecond.figures[2].holdPeriod, 48);
    // The rates are not redrawn.
    EXPECT_EQ(afterSecond.figures[2].captions.peak, afterFirst.figures[2].captions.peak);
}

// An empty `failure` means the value is accepted; `spin` is not looked at for a refused one.
struct ParameterCase {
    const char* name;
    std::string field;
    int spin;  // expected spin value when accepted
    std::optional<FailureCode> failure;
};

void PrintTo(const ParameterCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenStateParameters : public ::testing::TestWithParam<ParameterCase> {};

// Line 4 is T1 of the X axis; lines 1 to 3 before it set other values first.
TEST_P(OpenStateParameters, AcceptOrRefuseTheWholeNumber) {
    std::vector<std::string> lines = startUpLines();
    lines[0] = lines[1] = lines[2] = "50";
    lines[3] = GetParam().field;
    const SetupOpenResult result = open(lines);
    if (!GetParam().failure) {
        EXPECT_EQ(result.end, OpenEnd::Complete);
        EXPECT_EQ(result.state.parameterSpins[3], GetParam().spin);
        // None of the accepted cases gives the start-up value 244, so the spin moves each time and
        // the text becomes its number: "255.4" is left as "255".
        EXPECT_EQ(result.state.parameterTexts[3], std::to_string(GetParam().spin));
        return;
    }
    EXPECT_EQ(result.end, OpenEnd::Failed);
    EXPECT_EQ(result.failure, GetParam().failure);
    EXPECT_EQ(result.valuesApplied, 3u);
    // The values before stay applied, the refused one stays as it was, and the set stays
    // modified because the open did not finish.
    EXPECT_EQ(result.state.parameterSpins[0], 50);
    EXPECT_EQ(result.state.parameterTexts[2], "50");
    EXPECT_EQ(result.state.parameterSpins[3], 244);
    EXPECT_EQ(result.state.parameterTexts[3], "244");
    EXPECT_TRUE(result.state.modified);
    EXPECT_EQ(result.state.edition, Edition::Tamax);
}

// The number is rounded before the range of 1 to 255 is checked: "0.6" passes as 1, while "255.5"
// goes to the even 256 and is refused. NumberTooLarge is kept for numbers that do not fit the
// type, such as 3E+9 for a 32-bit integer or 1E+400 for a double; 300 is merely refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenStateParameters,
    ::testing::Values(ParameterCase{"lowest", "1", 1, std::nullopt},
                      ParameterCase{"highest", "255", 255, std::nullopt},
                      ParameterCase{"roundsUpToOne", "0.6", 1, std::nullopt},
                      ParameterCase{"roundsDownTo255", "255.4", 255, std::nullopt},
                      ParameterCase{"hexadecimal", "&HFF", 255, std::nullopt},
                      ParameterCase{"zero", "0", 0, FailureCode::ValueRefused},
                      ParameterCase{"halfwayToEven256", "255.5", 0, FailureCode::ValueRefused},
                      ParameterCase{"tooHigh", "300", 0, FailureCode::ValueRefused},
                      ParameterCase{"negative", "-3", 0, FailureCode::ValueRefused},
                      ParameterCase{"noNumber", "abc", 0, FailureCode::ValueRefused},
                      ParameterCase{"empty", "", 0, FailureCode::ValueRefused},
                      ParameterCase{"beyondWholeNumbers", "3E+9", 0, FailureCode::NumberTooLarge},
                      ParameterCase{"beyondDoubles", "1E+400", 0, FailureCode::NumberTooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

// `function` is the selection expected after the open, which for a refused field is the one from
// before.
struct FunctionCase {
    const char* name;
    std::string field;
    int function;
    std::optional<FailureCode> failure;
};

void PrintTo(const FunctionCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenStateFunction : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(OpenStateFunction, SelectsOrRefusesTheEntry) {
    SetupState before = startUpState();
    // Differs from the 0 that an accepted empty field selects, so a refusal and a reset cannot be
    // confused.
    before.function = 2;
    const SetupOpenResult result = open(startUpWith(13, GetParam().field), before);
    EXPECT_EQ(result.state.function, GetParam().function);
    EXPECT_EQ(result.failure, GetParam().failure);
    EXPECT_EQ(result.valuesApplied, GetParam().failure ? 12u : kLineCount);
}

// The entries run from 0 to 5, and rounding comes first, so "3.6" selects 4. An empty field
// selects 0 here, whereas an empty parameter is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenStateFunction,
    ::testing::Values(FunctionCase{"zero", " 0", 0, std::nullopt},
                      FunctionCase{"forcedPulseWatchUnderTamax", " 5", 5, std::nullopt},
                      FunctionCase{"roundsToNearest", "3.6", 4, std::nullopt},
                      FunctionCase{"emptySelectsOff", "", 0, std::nullopt},
                      FunctionCase{"noSelection", "-1", 2, FailureCode::ValueRefused},
                      FunctionCase{"pastTheList", " 6", 2, FailureCode::ValueRefused},
                      FunctionCase{"tooLarge", "1E+400", 2, FailureCode::NumberTooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenState, VorelFileClearsFunction5WhenTheEditionIsApplied) {
    std::vector<std::string> lines = startUpWith(13, " 5");
    lines[16] = " 2";
    const SetupOpenResult result = open(lines);
    EXPECT_EQ(result.state.edition, Edition::Vorel);
    EXPECT_EQ(result.state.function, 0);
    EXPECT_TRUE(result.functionCleared);
}

TEST(OpenState, Function5UnderVorelIsClearedWhenSelected) {
    SetupState before = startUpState();
    before.edition = Edition::Vorel;
    before.timeBase = params::kVorelTimeBase;
    std::vector<std::string> lines = startUpWith(13, " 5");
    lines.resize(13);
    const SetupOpenResult result = open(lines, before);
    EXPECT_EQ(result.end, OpenEnd::EndedEarly);
    EXPECT_EQ(result.state.function, 0);
    EXPECT_TRUE(result.functionCleared);
}

// `major` is the text expected in the first firmware part after the number has been read and
// written again.
struct EditionCase {
    const char* name;
    std::string line17;
    Edition edition;
    double timeBase;
    std::string major;
};

void PrintTo(const EditionCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenStateEdition : public ::testing::TestWithParam<EditionCase> {};

TEST_P(OpenStateEdition, FollowsTheMajorNumber) {
    const SetupOpenResult result = open(startUpWith(17, GetParam().line17));
    EXPECT_EQ(result.state.edition, GetParam().edition);
    EXPECT_EQ(result.state.timeBase, GetParam().timeBase);
    EXPECT_EQ(result.state.firmwareVersion[0], GetParam().major);
    // The version text is a value of its own and is not rebuilt from the major number.
    EXPECT_EQ(result.state.verz, "V?.?.?");
}

// The edition and the time base change at different points: anything above 2 is Tamax, even 2.01,
// but 3 still has the Vorel time base and 4 the Tamax one. Text that is no number counts as 0 and
// is stored as "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenStateEdition,
    ::testing::Values(EditionCase{"four", " 4", Edition::Tamax, params::kTamaxTimeBase, "4"},
                      EditionCase{"three", " 3", Edition::Tamax, params::kVorelTimeBase, "3"},
                      EditionCase{"justAboveTwo", "2.01", Edition::Tamax, params::kVorelTimeBase,
                                  "2.01"},
                      EditionCase{"two", " 2", Edition::Vorel, params::kVorelTimeBase, "2"},
                      EditionCase{"zero", " 0", Edition::Vorel, params::kVorelTimeBase, "0"},
                      EditionCase{"noNumber", "abc", Edition::Vorel, params::kVorelTimeBase, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

class OpenStateFirmwareTooLarge : public ::testing::TestWithParam<std::string> {};

TEST_P(OpenStateFirmwareTooLarge, StopsBeforeThePart) {
    const SetupOpenResult result = open(startUpWith(19, GetParam()));
    EXPECT_EQ(result.failure, FailureCode::NumberTooLarge);
    EXPECT_EQ(result.valuesApplied, 18u);
    EXPECT_EQ(result.state.firmwareVersion[2], "3");
}

// The largest double shows with 15 digits as a number that no longer reads back.
INSTANTIATE_TEST_SUITE_P(Cases, OpenStateFirmwareTooLarge,
                         ::testing::Values("1E+400", "-1E+400", "1.7976931348623157E+308"));

// Each part is read as a number and written back, which drops the blank of " 5" and the last zero
// of "2.50". No range applies, so -1 is kept.
TEST(OpenState, FirmwarePartIsTheNumberTextWithoutBlank) {
    std::vector<std::string> lines = startUpLines();
    lines[16] = " 5";
    lines[17] = "2.50";
    lines[18] = "-1";
    EXPECT_EQ(open(lines).state.firmwareVersion, (std::array<std::string, 3>{"5", "2.5", "-1"}));
}

TEST(OpenState, OnlyACapitalEAloneChecksASwitch) {
    std::vector<std::string> lines = startUpLines();
    lines[19] = "e";
    lines[20] = "E";
    lines[21] = "E ";
    SetupState before = startUpState();
    // The opposite of the expected result for each switch, so "e" and "E " are shown to clear a
    // checked one rather than leave it alone.
    before.fullStep = {true, false, true};
    const SetupOpenResult result = open(lines, before);
    EXPECT_EQ(result.state.fullStep, (std::array<bool, 3>{false, true, false}));
}

class OpenStateTuning : public ::testing::TestWithParam<quellar::testing::TuningCase> {};

// Lines 14 and 15 set the texts of `Ut` and `Tures` through their change rules.
TEST_P(OpenStateTuning, FollowsTheChangeRules) {
    const quellar::testing::TuningCase& c = GetParam();
    // Selects which of the two boxes the case is for; the spin, the text, the file line and the
    // checks below all follow it.
    const bool ut = c.box == quellar::testing::TuningBox::Ut;
    SetupState before = startUpState();
    (ut ? before.utfolle : before.turesfolle) = c.spinBefore;
    (ut ? before.utText : before.turesText) = std::to_string(c.spinBefore);
    // The box starts with text and spin in agreement, so whether the input moves the spin depends
    // on the case alone.
    const SetupOpenResult result = open(startUpWith(ut ? 14 : 15, c.input), before);
    EXPECT_EQ(ut ? result.state.utText : result.state.turesText, c.text);
    EXPECT_EQ(ut ? result.state.utfolle : result.state.turesfolle, c.spin);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenStateTuning,
                         ::testing::ValuesIn(quellar::testing::kTuningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpenState, ShortFileKeepsItsValuesAndLeavesEditionAndFlag) {
    std::vector<std::string> lines = startUpWith(17, " 2");
    lines[0] = "50";
    lines.resize(10);
    const SetupOpenResult result = open(lines);
    EXPECT_EQ(result.end, OpenEnd::EndedEarly);
    // A file that ends early is not a failure: `end` tells it apart, and `failure` stays empty.
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(result.valuesApplied, 10u);
    EXPECT_EQ(result.state.parameterSpins[0], 50);
    EXPECT_TRUE(result.state.modified);
    EXPECT_EQ(result.state.edition, Edition::Tamax);
}

// The flag is set beforehand and a parameter changes on the way, yet reaching the last line clears
// it.
TEST(OpenState, CompleteOpenClearsTheModifiedFlag) {
    SetupState before = startUpState();
    before.modified = true;
    const SetupOpenResult result = open(startUpWith(1, "50"), before);
    EXPECT_EQ(result.state.parameterSpins[0], 50);
    EXPECT_FALSE(result.state.modified);
}

// The 104 bytes exceed the limit of 60 given to readSetupFile(), but the first line lies within it
// and is still applied before the open fails.
TEST(OpenState, OverlongFileIsNoSetupFile) {
    const std::string bytes = "50\r\n" + std::string(100, 'x');
    const SetupOpenResult result = openSetupFile(readSetupFile(bytes, 60), startUpState());
    EXPECT_EQ(result.end, OpenEnd::Failed);
    EXPECT_EQ(result.failure, FailureCode::NotASetupFile);
    EXPECT_EQ(result.valuesApplied, 1u);
    EXPECT_EQ(result.state.parameterSpins[0], 50);
}

}  // namespace
}  // namespace quellar::setupfile
