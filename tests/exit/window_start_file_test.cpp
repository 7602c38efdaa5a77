// The real window started with a setup file on its command line, as a file manager starts it:
// the file opens as "Setup Megnyitás" would open it, after the offer of a set that an earlier
// run kept. The driver loaded into it reads the message boxes and the caption.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "window_process.h"

namespace quellar::exit_testing {
namespace {

using namespace std::chrono_literals;

// The file that saving right after start-up writes, with line 1 and line 2 given.
std::string setupFile(const std::string& first, const std::string& second) {
    // Lines end in CR LF, and the file is written in binary mode so that these bytes stay as they
    // are. The two given lines and the twenty fixed ones make 22; the leading blanks in some
    // belong to the content.
    std::string bytes = first + "\r\n" + second + "\r\n";
    for (const char* line : {"91", "244",  "244", "244",    "24", "24", "24", "24", "24", "24",
                             " 0", "1000", "1",   "V?.?.?", " 5", " 0", " 3", "F",  "F",  "F"}) {
        bytes += std::string(line) + "\r\n";
    }
    return bytes;
}

// One start of the window: what lies on the disk beforehand, and what the message boxes and the
// caption must then show.
struct StartCase {
    const char* name;
    std::optional<std::string> file;  // none: the file named does not exist
    bool kept;                        // an earlier run kept an unsaved set
    std::vector<std::string> boxes;   // the message boxes, in order, each answered "Nem"/"OK"
    bool titled;                      // the caption names the file
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kCaption = "Vorel CNC Quellar V2.2.0";
const std::string kRecoveryQuestion =
    "A program előző futása mentetlen beállításokkal ért véget.\\nMegnyissam a megőrzött "
    "beállításokat?";
const std::string kMissing = "'gép 1.pwm' nem létezik!\\nAdjon meg létező File nevet!";
// Compared character for character with the driver's answer, so the spelling has to stay.
const std::string kTooLarge = "Eror in File funktions ! Error Code: 6";

// Each test gets a folder of its own for settings, home, port record and error output, so runs do
// not see each other's files.
class StartFile : public ::testing::TestWithParam<StartCase> {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quellar-start-XXXXXX");
        // mkdtemp replaces the X's in place, so the folder's name is taken from the pattern only
        // afterwards. A failure here keeps the test body from running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        std::filesystem::create_directories(m_folder / "run");
        ::chmod((m_folder / "run").c_str(), 0700);
    }
    void TearDown() override {
        // The window is a local of the test body and so has been ended before this removal; the
        // error code keeps a failed removal from throwing.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::map<std::string, std::string> environment() const {
        std::string asan = "verify_asan_link_order=0";
        // Options already set are kept and the test's one comes last, where it wins:
        // "detect_leaks=0" becomes "detect_leaks=0:verify_asan_link_order=0". It is needed because
        // the preloaded driver may come before the ASan runtime, which ASan otherwise refuses.
        if (const char* options = std::getenv("ASAN_OPTIONS")) {
            asan = std::string(options) + ":" + asan;
        }
        return {{"XDG_CONFIG_HOME", (m_folder / "config").string()},
                {"HOME", (m_folder / "home").string()},
                {"XDG_RUNTIME_DIR", (m_folder / "run").string()},
                {"LD_PRELOAD", QUELLAR_DRIVER_PATH},
                {"QUELLAR_TEST_STATE", "idle"},
                {"ASAN_OPTIONS", asan},
                {"QT_QPA_PLATFORM", "offscreen"}};
    }
    std::vector<std::string> command(const std::vector<std::string>& files) const {
        std::vector<std::string> argv{QUELLAR_PATH, "--lang", "hu", "--port",
                                      "record:" + (m_folder / "port.rec").string()};
        argv.insert(argv.end(), files.begin(), files.end());
        return argv;
    }
    std::string errors() const {
        // A file that is not there yet reads as an empty string, so this can be used in any
        // failure message.
        std::ifstream in(m_folder / "window.err");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path m_folder;
};

TEST_P(StartFile, OpensAsTheMenuWouldAfterTheOffer) {
    const StartCase& c = GetParam();
    const std::filesystem::path file = m_folder / "gép 1.pwm";
    if (c.file) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the window starts.
        std::ofstream(file, std::ios::binary) << *c.file;
    }
    // The kept set begins with "77", unlike the "55" of the files named on the command line.
    if (c.kept) {
        std::filesystem::create_directories(m_folder / "config/quellar");
        std::ofstream(m_folder / "config/quellar/quellar-recovery.pwm", std::ios::binary)
            << setupFile("77", "24");
    }
    ChildProcess window(command({file.string()}), environment(),
                        (m_folder / "window.err").string());
    ASSERT_TRUE(window.waitForLine("ready", 20s)) << errors();

    // The driver answers each command with one line, so commands and answers alternate strictly.
    // ASSERT stops at the first mismatch, as later answers would be out of step; a timeout gives
    // no line and fails the comparison too.
    for (const std::string& box : c.boxes) {
        window.send("box");
        ASSERT_EQ(window.nextLine(5s), "box " + box) << errors();
        window.send("close");
        ASSERT_EQ(window.nextLine(5s), "closed");
    }
    // With the listed boxes closed, one more question proves that no further box is open.
    window.send("box");
    EXPECT_EQ(window.nextLine(5s), "box none");
    window.send("caption");
    EXPECT_EQ(window.nextLine(5s), "caption " + (c.titled ? kCaption + "  (gép 1.pwm)" : kCaption));

    ::kill(window.pid(), SIGTERM);
    const std::optional<int> status = window.waitForEnd(5s);
    // Ends the test before an empty status could be dereferenced below.
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << errors();
}

// "1E+400" lies beyond the largest double, about 1.8E+308, hence the error box; the caption names
// that file all the same. The last case sets both conditions, so the order of its two boxes shows
// that the offer comes first. The names become part of the test names and must be unique, without
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartFile,
    ::testing::Values(StartCase{"SoundFile", setupFile("55", "91"), false, {}, true},
                      StartCase{"MissingFile", std::nullopt, false, {kMissing}, false},
                      StartCase{"DamagedFile", setupFile("55", "1E+400"), false, {kTooLarge}, true},
                      StartCase{"OfferFirstThenTheFile",
                                setupFile("55", "1E+400"),
                                true,
                                {kRecoveryQuestion, kTooLarge},
                                true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A file manager passes one file; more than one is refused before any window opens.
TEST_F(StartFile, TwoFilesAreRefused) {
    // Neither file exists, so the refusal rests on their number. TEST_F gives this fixture no
    // parameter, so GetParam must not be called here.
    ChildProcess window(command({"a.pwm", "b.pwm"}), environment(),
                        (m_folder / "window.err").string());
    // There is no wait for "ready" and no signal: the program has to end by itself, and the limit
    // covers its whole start.
    const std::optional<int> status = window.waitForEnd(20s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2);
    EXPECT_NE(errors().find("Egyszerre csak egy setup fájl nyitható meg."), std::string::npos)
        << errors();
    // No record file means that the program ended before it opened the port.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "port.rec"));
}

}  // namespace
}  // namespace quellar::exit_testing
