#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "core/port/port_record.h"
#include "core/setupfile/setup_reader.h"
#include "window_process.h"

// The real window with unsaved changes where the disk says no: a home that cannot be written, a
// full disk, the open-file limit reached, and ends no code of the program sees. Whatever the
// disk does, the set is kept where it can be and the operator is told where, or it is where it
// belongs; the window's --vcd grows as the run goes. The window runs in a mount namespace of its
// own, with /var/tmp and /tmp of the test's own, so that what it keeps there is the test's.
namespace quellar::exit_testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kStartLimit = 20s;
constexpr auto kEndLimit = 10s;
constexpr auto kCopyLimit = 3s;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string userName() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr ? entry->pw_name : std::to_string(::geteuid());
}

// The values of the setup file at `path`, none when it is missing.
setupfile::ReadResult setupIn(const fs::path& path) {
    return setupfile::readSetupFile(contentOf(path));
}

bool writeTo(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// A mount namespace of the process's own, in a user namespace too when it is not root. Runs in
// the child between fork and exec.
bool ownMounts() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return false;
        }
        writeTo("/proc/self/setgroups", "deny");
        if (!writeTo("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeTo("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return false;
        }
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool bind(const fs::path& from, const char* onto) {
    return ::mount(from.c_str(), onto, nullptr, MS_BIND, nullptr) == 0;
}

// Binds `from` over `onto` while the programs under test stay in sight: a build tree below
// `onto` (a clone in /tmp, say) is held at `holder` and bound back at its own path, inside what
// now stands there.
bool bindKeepingTheBuild(const fs::path& from, const char* onto, const fs::path& holder) {
    const fs::path build = fs::weakly_canonical(fs::path(QUELLAR_PATH)).parent_path();
    const fs::path below = build.lexically_relative(onto);
    const bool inside = !below.empty() && *below.begin() != "..";
    const fs::path top = inside ? fs::path(onto) / *below.begin() : fs::path();
    std::error_code ignored;
    if (inside) {
        fs::create_directories(holder, ignored);
        if (!bind(top, holder.c_str())) {
            return false;
        }
    }
    if (!bind(from, onto)) {
        return false;
    }
    if (inside) {
        fs::create_directories(top, ignored);
        return bind(holder, top.c_str());
    }
    return true;
}

// Whether this machine lets a process mount in a namespace of its own.
bool mountsPermitted() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(ownMounts() && ::mount("tmpfs", "/mnt", "tmpfs", 0, "size=64k") == 0 ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What to do about a machine that does not let the test mount: under CI, where the tests run as
// root, it must.
#define REQUIRE_MOUNTS()                                                           \
    do {                                                                           \
        if (!mountsPermitted()) {                                                  \
            if (std::getenv("CI") != nullptr) {                                    \
                FAIL() << "mounting in a namespace of its own is not permitted";   \
            }                                                                      \
            GTEST_SKIP() << "mounting in a namespace of its own is not permitted"; \
        }                                                                          \
    } while (false)

// How the configuration folder refuses the window's writes.
enum class Disk { Writable, ConfigIsAFile, ReadOnly, Full };

class WindowRun {
  public:
    explicit WindowRun(std::string name) : m_name(std::move(name)) {
        const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "quellar-unsaved-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no temporary folder";
        }
        m_folder = pattern;
        for (const char* sub : {"run", "var-tmp", "tmp", "home"}) {
            fs::create_directories(m_folder / sub);
        }
        fs::permissions(m_folder / "run", fs::perms::owner_all);
        fs::permissions(m_folder / "var-tmp", fs::perms::all | fs::perms::sticky_bit);
        fs::permissions(m_folder / "tmp", fs::perms::all | fs::perms::sticky_bit);
    }
    ~WindowRun() {
        m_window.reset();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // Starts the window in `state`, with the config folder refusing as `disk` says and at most
    // `descriptors` open files (0: no limit of the test's).
    void start(const std::string& state, Disk disk = Disk::Writable,
               const std::vector<std::string>& extra = {}, rlim_t descriptors = 0) {
        if (disk == Disk::ConfigIsAFile) {
            std::ofstream(config()) << "no folder";
        } else {
            fs::create_directories(config());
        }
        std::string asan = "verify_asan_link_order=0";
        if (const char* options = std::getenv("ASAN_OPTIONS")) {
            asan = std::string(options) + ":" + asan;
        }
        const std::map<std::string, std::string> environment{
            {"XDG_CONFIG_HOME", config().string()},
            {"HOME", (m_folder / "home").string()},
            {"XDG_RUNTIME_DIR", (m_folder / "run").string()},
            {"LD_PRELOAD", QUELLAR_DRIVER_PATH},
            {"QUELLAR_TEST_STATE", state},
            {"ASAN_OPTIONS", asan},
            {"QT_QPA_PLATFORM", "offscreen"},
            // The texts looked for are Hungarian, the form's own: the locale names no language.
            {"LANGUAGE", ""},
            {"LC_ALL", ""},
            {"LC_MESSAGES", ""},
            {"LANG", "C"},
        };
        std::vector<std::string> argv{QUELLAR_PATH, "--port", "record:" + record().string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        const fs::path folder = m_folder;
        const std::string configFolder = config().string();
        m_window = std::make_unique<ChildProcess>(
            argv, environment, (m_folder / "window.err").string(),
            [folder, configFolder, disk, descriptors] {
                // Where the set may go to /var/tmp or /tmp, they are the test's own.
                const bool refusing = disk != Disk::Writable || descriptors != 0;
                if (refusing &&
                    (!ownMounts() ||
                     !bindKeepingTheBuild(folder / "var-tmp", "/var/tmp",
                                          folder / "held-var-tmp") ||
                     !bindKeepingTheBuild(folder / "tmp", "/tmp", folder / "held-tmp"))) {
                    return false;
                }
                if (disk == Disk::ReadOnly &&
                    (::mount("tmpfs", configFolder.c_str(), "tmpfs", 0, "size=64k") != 0 ||
                     ::mount(nullptr, configFolder.c_str(), nullptr,
                             MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)) {
                    return false;
                }
                if (disk == Disk::Full) {
                    if (::mount("tmpfs", configFolder.c_str(), "tmpfs", 0, "size=64k") != 0) {
                        return false;
                    }
                    const std::string filler = configFolder + "/filler";
                    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
                    const std::string block(4096, 'x');
                    while (::write(fd, block.data(), block.size()) > 0) {
                    }
                    ::close(fd);
                }
                if (descriptors != 0) {
                    const rlimit limit{descriptors, descriptors};
                    ::setrlimit(RLIMIT_NOFILE, &limit);
                }
                return true;
            });
    }

    bool ready() { return m_window->waitForLine("ready", kStartLimit); }
    ChildProcess& window() { return *m_window; }
    std::optional<int> end() { return m_window->waitForEnd(kEndLimit); }

    fs::path config() const { return m_folder / "config"; }
    fs::path record() const { return m_folder / "port.rec"; }
    fs::path folder() const { return m_folder; }
    fs::path ownCopy() const { return config() / "quellar/quellar-recovery.pwm"; }
    // The copy in the private folder of /var/tmp, as the window names it and as the test sees it.
    std::string varTmpCopyName() const {
        return "/var/tmp/quellar-" + userInside() + "/quellar-recovery.pwm";
    }
    fs::path varTmpCopy() const {
        return m_folder / "var-tmp" / ("quellar-" + userInside()) / "quellar-recovery.pwm";
    }
    // Who the window is in its namespace: a user who is not root is root in a user namespace.
    static std::string userInside() { return ::geteuid() == 0 ? userName() : "root"; }
    std::string errors() const { return contentOf(m_folder / "window.err"); }

  private:
    std::string m_name;
    fs::path m_folder;
    std::unique_ptr<ChildProcess> m_window;
};

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class UnsavedTest : public ::testing::Test {
  protected:
    void SetUp() override { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
};

struct Refusal {
    const char* name;
    Disk disk;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RefusingDisk : public UnsavedTest, public ::testing::WithParamInterface<Refusal> {};

// SIGTERM with unsaved changes where the settings' folder refuses every write: the set is kept in
// the private folder of /var/tmp, stderr says where and that the settings were not written, and
// the status says the end was no success.
TEST_P(RefusingDisk, SigtermKeepsTheSetInVarTmpAndTellsWhere) {
    // Every case needs the test's own /var/tmp, the read-only and the full disk their own mount.
    REQUIRE_MOUNTS();
    WindowRun run(GetParam().name);
    run.start("unsaved", GetParam().disk);
    ASSERT_TRUE(run.ready()) << run.errors();
    ASSERT_TRUE(waitFor([&] { return fs::exists(run.varTmpCopy()); }, kCopyLimit)) << run.errors();
    ::kill(run.window().pid(), SIGTERM);
    const std::optional<int> status = run.end();
    ASSERT_TRUE(status) << "the window did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << run.errors();
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    const std::string errors = run.errors();
    EXPECT_NE(errors.find(run.varTmpCopyName()), std::string::npos) << errors;
    EXPECT_NE(errors.find("A beállítások nem írhatók ki"), std::string::npos) << errors;
    EXPECT_EQ(setupIn(run.varTmpCopy()).end, setupfile::ReadEnd::Complete);
    std::printf("unsaved-table: %-14s status %d, copy in %s\n", GetParam().name,
                WEXITSTATUS(*status), run.varTmpCopyName().c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusingDisk,
                         ::testing::Values(Refusal{"ConfigIsAFile", Disk::ConfigIsAFile},
                                           Refusal{"ReadOnlyHome", Disk::ReadOnly},
                                           Refusal{"FullDisk", Disk::Full}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window runs into its open-file limit, the set changes once more, SIGTERM: the descriptors
// held in reserve write the newest set beside the settings, and the settings too.
TEST_F(UnsavedTest, OpenFileLimitReachedThenSigtermStillKeepsTheNewestSet) {
#if defined(__SANITIZE_ADDRESS__)
    // UBSan tells readable memory by writing it into a pipe of its own: with no descriptor left,
    // its vptr check takes every object for a bad one and ends the window.
    GTEST_SKIP() << "the sanitizers need free descriptors of their own";
#endif
    REQUIRE_MOUNTS();
    WindowRun run("limit");
    run.start("unsaved", Disk::Writable, {}, 256);
    ASSERT_TRUE(run.ready()) << run.errors();
    ASSERT_TRUE(waitFor([&] { return fs::exists(run.ownCopy()); }, kCopyLimit)) << run.errors();
    const std::string before = contentOf(run.ownCopy());
    run.window().send("exhaust");
    ASSERT_TRUE(run.window().waitForLine("exhausted", kStartLimit));
    run.window().send("modify");
    ASSERT_TRUE(run.window().waitForLine("modified", kStartLimit));
    ::kill(run.window().pid(), SIGTERM);
    const std::optional<int> status = run.end();
    ASSERT_TRUE(status) << "the window did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << run.errors();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << run.errors();
    const std::string after = contentOf(run.ownCopy());
    EXPECT_EQ(setupIn(run.ownCopy()).end, setupfile::ReadEnd::Complete);
    EXPECT_NE(after, before) << "the last change is lost";
    EXPECT_TRUE(fs::exists(run.config() / "quellar/quellar.ini")) << run.errors();
}

// SIGKILL: no code of the window runs, yet the copy is at most about a second old, and the next
// start offers it and opens it.
TEST_F(UnsavedTest, SigkillLeavesACopyAtMostASecondOldThatTheNextStartOffers) {
    WindowRun run("kill");
    run.start("unsaved");
    ASSERT_TRUE(run.ready()) << run.errors();
    ASSERT_TRUE(waitFor([&] { return fs::exists(run.ownCopy()); }, kCopyLimit)) << run.errors();
    const std::string first = contentOf(run.ownCopy());
    run.window().send("modify");
    ASSERT_TRUE(run.window().waitForLine("modified", kStartLimit));
    const auto changed = Clock::now();
    ASSERT_TRUE(waitFor([&] { return contentOf(run.ownCopy()) != first; }, kCopyLimit));
    const auto copied = Clock::now();
    ::kill(run.window().pid(), SIGKILL);
    ASSERT_TRUE(run.end());
    const std::string kept = contentOf(run.ownCopy());
    EXPECT_EQ(setupIn(run.ownCopy()).end, setupfile::ReadEnd::Complete);
    std::printf("unsaved-table: SIGKILL copy written %.0f ms after the change\n",
                std::chrono::duration<double, std::milli>(copied - changed).count());

    // The offer is open before the window is driven, so it comes before "ready".
    run.start("recover");
    EXPECT_TRUE(run.window().waitForLine(
        "box: A program előző futása mentetlen beállításokkal ért véget. / Megnyissam a "
        "megőrzött beállításokat?",
        kStartLimit));
    // Opened, the set is unsaved again, and its copy comes back as it was.
    EXPECT_TRUE(waitFor([&] { return contentOf(run.ownCopy()) == kept; }, kCopyLimit));
    ::kill(run.window().pid(), SIGTERM);
    EXPECT_TRUE(run.end());
}

// "Igen" to the save question, then Cancel in the file dialog: the program ends as the form
// says, and the set stays in the recovery copy.
TEST_F(UnsavedTest, CancelledSaveAtQuitKeepsTheSet) {
    WindowRun run("cancel");
    run.start("unsaved");
    ASSERT_TRUE(run.ready()) << run.errors();
    run.window().send("quit-cancel");
    const std::optional<int> status = run.end();
    ASSERT_TRUE(status) << "the window did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << run.errors();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << run.errors();
    EXPECT_EQ(setupIn(run.ownCopy()).end, setupfile::ReadEnd::Complete);
}

// A copy that is no setup file is offered, cannot be read, and is kept aside.
TEST_F(UnsavedTest, DamagedCopyIsKeptAside) {
    WindowRun run("damaged");
    fs::create_directories(run.ownCopy().parent_path());
    const std::string junk(2 * 1024 * 1024, 'x');
    std::ofstream(run.ownCopy(), std::ios::binary) << junk;
    run.start("recover");
    ASSERT_TRUE(run.ready()) << run.errors();
    const fs::path damaged = run.ownCopy().string() + ".damaged";
    EXPECT_TRUE(run.window().waitForLine(
        "box: A megőrzött beállítások fájlja nem olvasható, megmarad: " + damaged.string(),
        kStartLimit));
    ::kill(run.window().pid(), SIGTERM);
    ASSERT_TRUE(run.end());
    EXPECT_FALSE(fs::exists(run.ownCopy()));
    EXPECT_EQ(contentOf(damaged), junk);
}

// The last change stamp of a Value Change Dump, in microseconds from its first write.
long long lastStamp(const std::string& vcd) {
    const std::size_t at = vcd.rfind("\n#");
    return at == std::string::npos ? -1 : std::stoll(vcd.substr(at + 2));
}

// Jogging with --vcd: the file grows while the window runs, and after a SIGKILL it holds the run
// up to the last filing.
TEST_F(UnsavedTest, VcdGrowsDuringTheRunAndSurvivesSigkill) {
    WindowRun run("vcd");
    const fs::path vcd = run.folder() / "trace.vcd";
    run.start("jog", Disk::Writable, {"--vcd", vcd.string()});
    ASSERT_TRUE(run.ready()) << run.errors();
    std::this_thread::sleep_for(100ms);
    const auto during = fs::file_size(vcd);
    std::this_thread::sleep_for(300ms);
    const auto later = fs::file_size(vcd);
    EXPECT_GT(during, 0U);
    EXPECT_GT(later, during);
    ::kill(run.window().pid(), SIGKILL);
    ASSERT_TRUE(run.end());
    const std::string trace = contentOf(vcd);
    EXPECT_GE(trace.size(), later);
    EXPECT_NE(trace.find("$enddefinitions $end"), std::string::npos);

    // What the trace lacks: the window's writes after its last change, from the record.
    std::ifstream in(run.record());
    const port::PortRecord record = port::readPortRecord(in);
    std::vector<port::PortWrite> windowWrites;
    for (const port::RecordedWrite& write : record.writes) {
        if (write.writer == run.window().pid()) {
            windowWrites.push_back(write.write);
        }
    }
    ASSERT_FALSE(windowWrites.empty());
    const auto stamped = std::chrono::microseconds(lastStamp(trace));
    const auto ran = std::chrono::duration_cast<std::chrono::microseconds>(
        windowWrites.back().time - windowWrites.front().time);
    const double lostMs = std::chrono::duration<double, std::milli>(ran - stamped).count();
    std::printf("unsaved-table: SIGKILL with --vcd: the trace lacks the last %.1f ms\n", lostMs);
    // One filing every 20 ms; a loaded machine may delay one.
    EXPECT_LT(lostMs, 200.0);
}

// --vcd to a pipe whose reader read the beginning and stopped: the window goes on while the
// file takes nothing, a SIGTERM still ends it, and it tells that the trace could not be written.
TEST_F(UnsavedTest, VcdToAPipeThatStoppedTakingEndsOnSigtermAndTellsIt) {
    constexpr auto kStalledEndLimit = 30s;
    WindowRun run("vcd-fifo");
    const fs::path fifo = run.folder() / "trace.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Open before the window, so that its open finds a reader; one page of buffer, so that the
    // jog's slow trace fills it soon.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int pipeSize = ::fcntl(reader, F_SETPIPE_SZ, 4096);
    ASSERT_GT(pipeSize, 0);
    run.start("jog", Disk::Writable, {"--vcd", fifo.string()});
    ASSERT_TRUE(run.ready()) << run.errors();

    std::string beginning;
    ASSERT_TRUE(waitFor(
        [&] {
            char buffer[512];
            const ssize_t count = ::read(reader, buffer, sizeof buffer);
            if (count > 0) {
                beginning.append(buffer, static_cast<std::size_t>(count));
            }
            return beginning.find("$enddefinitions $end") != std::string::npos;
        },
        kStartLimit))
        << run.errors();
    // The reader stops; the window fills the pipe until a write waits, which shows as a pipe
    // that has taken nothing for a second while the jog's trace grows every 20 ms.
    const auto stopped = Clock::now();
    int waiting = 0;
    int before = -1;
    auto lastChange = Clock::now();
    ASSERT_TRUE(waitFor(
        [&] {
            if (::ioctl(reader, FIONREAD, &waiting) != 0) {
                return false;
            }
            if (waiting != before) {
                before = waiting;
                lastChange = Clock::now();
            }
            return waiting > 0 && Clock::now() - lastChange >= 1s;
        },
        60s))
        << "the pipe kept taking: " << waiting << " bytes in it";
    std::printf("unsaved-table: --vcd to a stopped pipe: full with %d of %d bytes after %.0f ms\n",
                waiting, pipeSize,
                std::chrono::duration<double, std::milli>(lastChange - stopped).count());

    const auto term = Clock::now();
    ::kill(run.window().pid(), SIGTERM);
    const std::optional<int> status = run.window().waitForEnd(kStalledEndLimit);
    const double endedMs = std::chrono::duration<double, std::milli>(Clock::now() - term).count();
    ::close(reader);
    ASSERT_TRUE(status) << "the window did not end within 30 s of the SIGTERM";
    std::printf("unsaved-table: --vcd to a stopped pipe: SIGTERM ended the window in %.0f ms\n",
                endedMs);
    ASSERT_TRUE(WIFEXITED(*status)) << run.errors();
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_NE(run.errors().find("A VCD fájl írása nem sikerült: " + fifo.string()),
              std::string::npos)
        << run.errors();
}

struct VcdName {
    const char* name;
    void (*make)(const fs::path& record, const fs::path& vcd);
};

void PrintTo(const VcdName& name, std::ostream* out) {
    *out << name.name;
}

const VcdName kVcdNames[] = {
    {"SamePath", [](const fs::path&, const fs::path&) {}},
    {"HardLink",
     [](const fs::path& record, const fs::path& vcd) {
         std::ofstream(record) << "";
         fs::create_hard_link(record, vcd);
     }},
    {"SymbolicLink",
     [](const fs::path& record, const fs::path& vcd) {
         std::ofstream(record) << "";
         fs::create_symlink(record, vcd);
     }},
};

class VcdNamingTheRecord : public UnsavedTest, public ::testing::WithParamInterface<VcdName> {};

TEST_P(VcdNamingTheRecord, IsRefusedWithAUsageError) {
    WindowRun run("vcd-record");
    const bool samePath = std::string_view(GetParam().name) == "SamePath";
    const fs::path vcd = samePath ? run.record() : run.folder() / "trace.vcd";
    GetParam().make(run.record(), vcd);
    run.start("idle", Disk::Writable, {"--vcd", vcd.string()});
    const std::optional<int> status = run.end();
    ASSERT_TRUE(status) << "the window did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << run.errors();
    EXPECT_EQ(WEXITSTATUS(*status), 2);
    EXPECT_NE(run.errors().find("a record: port fájlja maga"), std::string::npos) << run.errors();
    EXPECT_EQ(contentOf(run.record()).find("$version"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, VcdNamingTheRecord, ::testing::ValuesIn(kVcdNames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellar::exit_testing
