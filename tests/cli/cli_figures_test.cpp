#include <map>
#include <ostream>
#include <string>

#include "cli_fixture.h"
#include "setup_text.h"

namespace quellar::cli::testing {
namespace {

using ::testing::HasSubstr;

// The figures agree with a time base of 33 us and the start-up values 24, 24, 91 and 244: 1 / (48
// * 33 us) is 631.313 Hz, 1 / (91 * 33 us) is 333.000 and 1 / (244 * 33 us) is 124.192. Digits
// past the sixth are cut, not rounded: the last quotient is 124.1927...
constexpr const char* kStartUpRow = "631.313 Hz (50%)\t333.000 S/s\t124.192 S/s";

std::string rows(const std::string& x, const std::string& y, const std::string& z) {
    return "X\t" + x + "\nY\t" + y + "\nZ\t" + z + "\n";
}

struct FiguresCase {
    const char* name;
    // Replacement text by line number, counted from 1; an empty map leaves the setup text as it
    // is.
    std::map<int, std::string> changes;
    // Lines written to the file: 22 make a whole setup, fewer a file that ends early.
    std::size_t lineCount;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const FiguresCase& c, std::ostream* out) {
    *out << c.name;
}

class Figures : public CliTest, public ::testing::WithParamInterface<FiguresCase> {};

TEST_P(Figures, AreTheCaptionsTheWindowShowsAfterOpeningTheFile) {
    const FiguresCase& c = GetParam();
    const ToolRun result = run({"figures", file("set.pwm", setupText(c.changes, c.lineCount))});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.expected);
}

// On the 100 us base, 91 gives 1 / (2 * 91 * 100 us) = 54.9450 for Vorel, and 109.890 without the
// doubling for the older Tamax. On the 33 us base, a spin moved to 12 gives 1 / (12 * 33 us) =
// 2525.25. The kept "24.4" gives 1 / (48.4 * 33 us) = 626.095 Hz and 24.4 / 48.4 = 50.4%. In the
// short file 303.030 comes from 100, not from the later 91.4.
INSTANTIATE_TEST_SUITE_P(
    Files, Figures,
    ::testing::Values(
        FiguresCase{"StartUpFile", {}, 22, rows(kStartUpRow, kStartUpRow, kStartUpRow)},
        // Firmware 2.x is the Vorel edition: 100 us base, a full step is two half-step times.
        FiguresCase{"VorelFile",
                    {{17, " 2"}},
                    22,
                    rows("208.333 Hz (50%)\t54.9450 S/s\t40.9836 S/s",
                         "208.333 Hz (50%)\t54.9450 S/s\t40.9836 S/s",
                         "208.333 Hz (50%)\t54.9450 S/s\t40.9836 S/s")},
        FiguresCase{"OlderTamaxOnTheSlowBase",
                    {{17, " 3"}},
                    22,
                    rows("208.333 Hz (50%)\t109.890 S/s\t40.9836 S/s",
                         "208.333 Hz (50%)\t109.890 S/s\t40.9836 S/s",
                         "208.333 Hz (50%)\t109.890 S/s\t40.9836 S/s")},
        // The spin button moves from 91 to 12 and rewrites the box to "12".
        FiguresCase{"MovedSpinRewritesTheText",
                    {{1, "12.4"}},
                    22,
                    rows("631.313 Hz (50%)\t2525.25 S/s\t124.192 S/s", kStartUpRow, kStartUpRow)},
        // The spin button already holds 24, so the box keeps "24.4" and the figures use it.
        FiguresCase{"UnmovedSpinKeepsTheText",
                    {{10, "24.4"}},
                    22,
                    rows("626.095 Hz (50.4%)\t333.000 S/s\t124.192 S/s", kStartUpRow, kStartUpRow)},
        // The file ends after line 2: the last recomputation ran when line 1 moved its spin,
        // before "91.4" reached its box, and the edition stays.
        FiguresCase{"ShortFileShowsTheLastRecomputation",
                    {{1, "100"}, {2, "91.4"}},
                    2,
                    rows("631.313 Hz (50%)\t303.030 S/s\t124.192 S/s", kStartUpRow, kStartUpRow)}),
    [](const ::testing::TestParamInfo<FiguresCase>& info) { return info.param.name; });

TEST_F(CliTest, FiguresOfAShortFileWarnThatItEndedEarly) {
    const ToolRun result = run({"figures", file("short.pwm", setupText({}, 5))});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.err, HasSubstr("figyelmeztetés: '"));
    EXPECT_THAT(result.err, HasSubstr("a(z) 5. érték után véget ér"));
}

TEST_F(CliTest, VorelFileWithTheForcedPulseWatchTellsThatTheFunctionIsCleared) {
    const ToolRun result = run({"figures", file("v.pwm", setupText({{13, " 5"}, {17, " 1"}}))});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.err, HasSubstr("Tíltott funkció (Forszírozott Impulzus figyelés), csak a "
                                      "Tamax Firmware-ben létezik! Funkció törölve."));
}

struct FileFailureCase {
    const char* name;
    std::map<int, std::string> changes;
    std::string message;
};

void PrintTo(const FileFailureCase& c, std::ostream* out) {
    *out << c.name;
}

class FiguresOfABadFile : public CliTest, public ::testing::WithParamInterface<FileFailureCase> {};

TEST_P(FiguresOfABadFile, ShowTheWindowsMessageAndNoFigures) {
    const ToolRun result = run({"figures", file("bad.pwm", setupText(GetParam().changes))});
    EXPECT_EQ(result.status, 2);
    // One bad value suppresses the whole output, the rows it does not concern included.
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FiguresOfABadFile,
    ::testing::Values(
        FileFailureCase{"ParameterOutOfRange",
                        {{4, "300"}},
                        "bad.pwm: Eror in File funktions ! Error Code: 380 (4. sor: „300”)\n"},
        FileFailureCase{"NoSuchFunction",
                        {{13, " 6"}},
                        "bad.pwm: Eror in File funktions ! Error Code: 380 (13. sor: „6”)\n"},
        FileFailureCase{"NumberTooLarge",
                        {{17, "1E+400"}},
                        "bad.pwm: Eror in File funktions ! Error Code: 6 (17. sor: „1E+400”)\n"},
        // The value as a terminal can show it: no control character, not without end.
        FileFailureCase{"RefusedValueShownSafely",
                        {{2, "\x1b[2J\t" + std::string(50, 'x')}},
                        "Error Code: 380 (2. sor: „?[2J?" + std::string(35, 'x') + "…”)\n"},
        // The line counts, not the value: lines 3 to 22 may hold several values each.
        FileFailureCase{
            "LineOfAFieldAmongOthers", {{3, "91,244,244,0"}}, "Error Code: 380 (3. sor: „0”)\n"}),
    [](const ::testing::TestParamInfo<FileFailureCase>& info) { return info.param.name; });

TEST_F(CliTest, AMissingFileIsNamed) {
    // path() only builds the name and writes nothing, so the file does not exist.
    const ToolRun result = run({"figures", path("none.pwm")});
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("none.pwm' nem létezik! Adjon meg létező File nevet!"));
}

TEST_F(CliTest, AFolderCannotBeReadAsASetupFile) {
    // The folder exists, so the message for a missing file does not apply; the failure comes from
    // reading it.
    const ToolRun result = run({"figures", m_folder.path().string()});
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("Drive Problem ! No Write in Drive."));
}

}  // namespace
}  // namespace quellar::cli::testing
