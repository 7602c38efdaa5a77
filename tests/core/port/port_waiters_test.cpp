// Who waits in the kernel for the port: found in a /proc laid out by the test, and on the real one.
#include "core/port/port_waiters.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/i18n/language.h"
#include "core/port/ppdev_requests.h"
#include "temp_folder.h"

namespace quellar::port {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

const std::string kDevice = "/dev/parport0";
// Passed to the lookup as the process to leave out; one case below gives a process this number on
// purpose.
constexpr int kOwnProcess = 100;

// A thread's /proc/PID/syscall while it is in ioctl(fd, request).
std::string inIoctl(int descriptor, unsigned long request) {
    char text[96];
    std::snprintf(text, sizeof text, "%ld 0x%x 0x%lx 0x0 0x0 0x0 0x0 0x7ffd1000 0x7f001234",
                  static_cast<long>(SYS_ioctl), descriptor, request);
    return text;
}
// A thread asleep in poll().
const std::string kInPoll = "7 0x7ffd2000 0x1 0xffffffff 0x0 0x0 0x0 0x7ffd1000 0x7f001234";

// /proc as a map: folders with their entries, links with their targets, files with their text.
// What is not there cannot be read, as where this user may not look.
class FakeProcessFiles final : public ProcessFiles {
  public:
    struct Thread {
        int id;
        // Without a value no syscall file is laid out, so reading it fails as it does for a thread
        // that may not be traced.
        std::optional<std::string> syscall;  // none: this user may not trace it
        std::string wchan;                   // "0" where this user may not see it
    };

    // Lays out one readable process: its name, its descriptors as links, and a folder for each
    // thread. The processes are listed in the order they were added, which lets a test hand them
    // over unsorted.
    void addProcess(int id, const std::string& comm, const std::map<int, std::string>& files,
                    const std::vector<Thread>& threads) {
        const std::string process = "/proc/" + std::to_string(id);
        m_folders["/proc"].push_back(std::to_string(id));
        m_files[process + "/comm"] = comm + "\n";
        // Naming the key is enough to create an empty folder. A process with nothing open can then
        // be told from one whose folder may not be read, which has no entry at all.
        m_folders[process + "/fd"];
        for (const auto& [descriptor, target] : files) {
            // A descriptor needs both parts: the entry, by which it is found in the folder, and
            // the link, which tells what it stands for.
            m_folders[process + "/fd"].push_back(std::to_string(descriptor));
            m_links[process + "/fd/" + std::to_string(descriptor)] = target;
        }
        for (const Thread& thread : threads) {
            const std::string folder = process + "/task/" + std::to_string(thread.id);
            m_folders[process + "/task"].push_back(std::to_string(thread.id));
            if (thread.syscall) {
                m_files[folder + "/syscall"] = *thread.syscall;
            }
            m_files[folder + "/wchan"] = thread.wchan;
        }
    }
    // A process of another user: its name shows, its files do not.
    void addForeignProcess(int id, const std::string& comm) {
        m_folders["/proc"].push_back(std::to_string(id));
        m_files["/proc/" + std::to_string(id) + "/comm"] = comm + "\n";
    }

    std::optional<std::vector<std::string>> list(const std::string& path) override {
        return lookUp(m_folders, path);
    }
    std::optional<std::string> link(const std::string& path) override {
        return lookUp(m_links, path);
    }
    std::optional<std::string> read(const std::string& path) override {
        return lookUp(m_files, path);
    }

  private:
    // Shared by the three kinds of file. A missing key gives nullopt, which callers must keep
    // apart from an empty value that was found; what is found is returned as a copy.
    template <typename Value>
    static std::optional<Value> lookUp(const std::map<std::string, Value>& map,
                                       const std::string& key) {
        const auto found = map.find(key);
        return found == map.end() ? std::nullopt : std::optional<Value>(found->second);
    }

    std::map<std::string, std::vector<std::string>> m_folders;
    std::map<std::string, std::string> m_links;
    std::map<std::string, std::string> m_files;
};

// One layout of /proc and what the lookup must make of it. The expected value holds the names,
// written as "name (process id)", and whether processes of other users were hidden from it.
struct WaiterCase {
    const char* name;
    std::function<void(FakeProcessFiles&)> layOut;
    PortWaiters expected;
    std::string device = kDevice;
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages; without
// it a case would show up as raw bytes.
void PrintTo(const WaiterCase& c, std::ostream* out) {
    *out << c.name;
}

// Every machine has a shell that has nothing of the port open.
void withShell(FakeProcessFiles& proc) {
    // Also a check in itself: its one thread sleeps in full view and its one descriptor leads
    // elsewhere, so it must not turn up in any expected list.
    proc.addProcess(1, "init", {{0, "/dev/console"}}, {{1, kInPoll, "do_epoll_wait"}});
}

class PortWaitersTest : public ::testing::TestWithParam<WaiterCase> {};

TEST_P(PortWaitersTest, NamesTheProgramsWhoseClaimHoldsThePortUp) {
    FakeProcessFiles proc;
    withShell(proc);
    GetParam().layOut(proc);
    EXPECT_EQ(portWaiters(proc, GetParam().device, kOwnProcess), GetParam().expected);
}

// The cases go from clear evidence to none: the system call shows the claim, or the place where
// the thread sleeps does, or neither can be read and the open descriptor has to do. After these
// come the cases where a process has something to do with a port and still must not be named.
INSTANTIATE_TEST_SUITE_P(
    Processes, PortWaitersTest,
    ::testing::Values(
        WaiterCase{"ClaimSeenInItsSystemCall",
                   [](FakeProcessFiles& proc) {
                       // The wchan of "0" gives nothing away, so the descriptor and the request in
                       // the system call have to be enough.
                       proc.addProcess(4242, "claim-wait", {{0, "/dev/null"}, {3, kDevice}},
                                       {{4242, inIoctl(3, PPCLAIM), "0"}});
                   },
                   {{"claim-wait (4242)"}, false}},
        // A thread this user may not trace still shows where it sleeps.
        WaiterCase{"ClaimSeenInTheSleepOfASecondThread",
                   [](FakeProcessFiles& proc) {
                       // Thread 78 is the one asleep in the claim, but the process is named, by
                       // its own id 77, since that is what a user can end. The first thread's
                       // harmless sleep must not end the search.
                       proc.addProcess(77, "printerd", {{5, kDevice}},
                                       {{77, std::nullopt, "do_sys_poll"},
                                        {78, std::nullopt, "parport_claim_or_block"}});
                   },
                   {{"printerd (77)"}, false}},
        WaiterCase{"SeveralInTheOrderOfTheirIds",
                   [](FakeProcessFiles& proc) {
                       // Added in the order 900, 300 and expected as 300, 900, so the result has
                       // to be sorted rather than taken as found.
                       proc.addProcess(900, "second", {{4, kDevice}},
                                       {{900, inIoctl(4, PPCLAIM), "parport_claim_or_block"}});
                       proc.addProcess(300, "first", {{3, kDevice}},
                                       {{300, inIoctl(3, PPCLAIM), "parport_claim_or_block"}});
                   },
                   {{"first (300)", "second (900)"}, false}},
        // Where nothing shows what it waits for, a program with the port open is named: it may
        // be the one.
        WaiterCase{"OpenButWaitUnseen",
                   [](FakeProcessFiles& proc) {
                       // Here the system call cannot be read and the sleep shows as "0". The open
                       // device alone makes it a suspect.
                       proc.addProcess(55, "mystery", {{3, kDevice}}, {{55, std::nullopt, "0"}});
                   },
                   {{"mystery (55)"}, false}},
        // A writer held up behind the claim's lock waits too, but is not the one to end.
        WaiterCase{"AWriterBehindTheLockIsNoWaiter",
                   [](FakeProcessFiles& proc) {
                       // The system call can be read and is a write, not a claim, so the fallback
                       // for unseen waits does not apply although the device is open.
                       proc.addProcess(61, "writer", {{3, kDevice}},
                                       {{61, inIoctl(3, PPWDATA), "__mutex_lock.constprop.0"}});
                   },
                   {}},
        WaiterCase{
            "HoldingThePortWithoutAClaimIsNoWait",
            [](FakeProcessFiles& proc) {
                // The same fallback must stay away here too: the thread is plainly asleep in poll,
                // and having the port open is not waiting for it.
                proc.addProcess(62, "holder", {{3, kDevice}}, {{62, kInPoll, "do_sys_poll"}});
            },
            {}},
        WaiterCase{"AClaimOfAnotherPort",
                   [](FakeProcessFiles& proc) {
                       // The process has both ports open, and the claim is made on descriptor 4.
                       // Only by following that descriptor to its link does it show that the wait
                       // is for parport1.
                       proc.addProcess(63, "other", {{3, kDevice}, {4, "/dev/parport1"}},
                                       {{63, inIoctl(4, PPCLAIM), "0"}});
                   },
                   {}},
        WaiterCase{"AClaimWithoutThePortOpen",
                   [](FakeProcessFiles& proc) {
                       // The sleeping place names a claim but not which port it is for. As the
                       // process does not have this port open, the claim must belong to another.
                       proc.addProcess(64, "elsewhere", {{3, "/dev/parport1"}},
                                       {{64, inIoctl(3, PPCLAIM), "parport_claim_or_block"}});
                   },
                   {}},
        WaiterCase{"OurOwnProcessIsLeftOut",
                   [](FakeProcessFiles& proc) {
                       // The same evidence as in the first case, under the id that is passed as
                       // our own; otherwise a transfer held up in its own claim would accuse
                       // itself.
                       proc.addProcess(kOwnProcess, "quellar-cli", {{3, kDevice}},
                                       {{kOwnProcess, inIoctl(3, PPCLAIM), "0"}});
                   },
                   {}},
        WaiterCase{"OtherUsersProcessesCannotBeSeen",
                   [](FakeProcessFiles& proc) { proc.addForeignProcess(70, "cupsd"); },
                   {{}, true}},
        WaiterCase{"NobodyWaitsForANonePpdevPort",
                   [](FakeProcessFiles& proc) {
                       // For kDevice the first process would be named and the second would set the
                       // hidden mark. For the device given in this case the result must hold
                       // neither.
                       proc.addProcess(4242, "claim-wait", {{3, kDevice}},
                                       {{4242, inIoctl(3, PPCLAIM), "0"}});
                       proc.addForeignProcess(70, "cupsd");
                   },
                   {},
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The notice is checked by parts, since it is a longer text, while the status line has to match in
// full.
struct NoticeCase {
    const char* name;
    PortWaiters waiters;
    i18n::Language language;
    std::vector<std::string> notice;  // what it holds
    std::string status;
};

// Does for these cases what the printer above does for the others.
void PrintTo(const NoticeCase& c, std::ostream* out) {
    *out << c.name;
}

class StallNoticeTest : public ::testing::TestWithParam<NoticeCase> {
  protected:
    // The language is shared by the whole process, so a case that chose English would change the
    // texts seen by the tests that run after it. This runs after a failed case too.
    void TearDown() override { i18n::setLanguage(i18n::Language::Hungarian); }
};

// The language is set before the texts are asked for, because they are put together in the
// language in force at that moment.
TEST_P(StallNoticeTest, TellsWhoWaitsThatTheMessageIsLostAndWhatToDo) {
    i18n::setLanguage(GetParam().language);
    const std::string notice = stallNotice(GetParam().waiters);
    for (const std::string& part : GetParam().notice) {
        EXPECT_THAT(notice, HasSubstr(part));
    }
    EXPECT_EQ(stallStatus(GetParam().waiters), GetParam().status);
}

// Three states in each of two languages: names are known, nobody is named but something is hidden,
// and nothing is seen at all. The first case has both names and the hidden mark, and its texts
// show that the names win. The mark comes into play when the list of names is empty.
INSTANTIATE_TEST_SUITE_P(
    Waiters, StallNoticeTest,
    ::testing::Values(
        NoticeCase{"Named",
                   {{"claim-wait (4242)", "lpd (17)"}, true},
                   i18n::Language::Hungarian,
                   {"A vezérlő nem kapta meg egészben az üzenetet",
                    "vár a portra (claim-wait (4242), lpd (17))", "Zárja be azt a programot",
                    "ismételje meg az átvitelt"},
                   "Az átvitel áll, a portra vár: claim-wait (4242), lpd (17)"},
        NoticeCase{"AnotherUsersProgram",
                   {{}, true},
                   i18n::Language::Hungarian,
                   {"vár a portra (egy másik felhasználó programja)"},
                   "Az átvitel áll, a portra vár: egy másik felhasználó programja"},
        NoticeCase{"NobodySeen",
                   {{}, false},
                   i18n::Language::Hungarian,
                   {"10 ms-nál tovább nem tért vissza", "nem látszik, melyik program",
                    "Ismételje meg az átvitelt"},
                   "Az átvitel áll: a port írása nem tér vissza"},
        NoticeCase{"NamedInEnglish",
                   {{"claim-wait (4242)"}, false},
                   i18n::Language::English,
                   {"The board did not get the whole message",
                    "another program waits for the port (claim-wait (4242))", "End that program"},
                   "The transfer stands still, waiting for the port: claim-wait (4242)"},
        NoticeCase{"AnotherUsersProgramInEnglish",
                   {{}, true},
                   i18n::Language::English,
                   {"(a program of another user)"},
                   "The transfer stands still, waiting for the port: a program of another user"},
        NoticeCase{"NobodySeenInEnglish",
                   {{}, false},
                   i18n::Language::English,
                   {"did not return for more than 10 ms", "Repeat the transfer"},
                   "The transfer stands still: a port write does not return"}),
    [](const auto& info) { return std::string(info.param.name); });

// The real /proc as the lookup reads it: this process's own descriptor of a file it opened, its
// name, and its thread's system call.
TEST(RealProcessFiles, ReadsTheDescriptorsNameAndSystemCallOfAProcess) {
    const quellar::testing::TempFolder folder;
    // An empty file is enough, as the lookup goes by the path behind a descriptor and not by what
    // kind of file it is. The folder has to outlive the checks, so it is held for the whole test.
    const std::string device = folder.write("parport", "").string();
    const int descriptor = ::open(device.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    RealProcessFiles proc;
    const std::string self = "/proc/" + std::to_string(::getpid());

    const auto descriptors = proc.list(self + "/fd");
    ASSERT_TRUE(descriptors);
    EXPECT_THAT(*descriptors, Contains(std::to_string(descriptor)));
    // The link has to give back the very path that was opened, because the lookup compares it with
    // the device's name.
    EXPECT_EQ(proc.link(self + "/fd/" + std::to_string(descriptor)), device);
    EXPECT_THAT(proc.list("/proc").value_or(std::vector<std::string>{}),
                Contains(std::to_string(::getpid())));
    EXPECT_FALSE(proc.read(self + "/comm").value_or("").empty());
    // Read by the thread itself, the file shows the read that reads it: number, then arguments.
    const auto syscall = proc.read(self + "/task/" + std::to_string(::gettid()) + "/syscall");
    ASSERT_TRUE(syscall);
    EXPECT_THAT(*syscall, ::testing::StartsWith(std::to_string(SYS_read) + " 0x"));
    // A folder that is not there gives no value, not an empty list; the fake above keeps to the
    // same rule.
    EXPECT_FALSE(proc.list(self + "/no-such-folder"));
    ::close(descriptor);
}

TEST(RealProcessFiles, MayNotLookIntoAProcessOfAnotherUser) {
    struct stat first {};
    // The test needs a first process that belongs to somebody else and a user without root's
    // rights. Inside a container, for instance, process 1 may well run as the same user, and then
    // there is nothing hidden to find.
    if (::geteuid() == 0 || ::stat("/proc/1", &first) != 0 || first.st_uid == ::geteuid()) {
        GTEST_SKIP() << "the first process is no other user's, or this user may look into all";
    }
    RealProcessFiles proc;
    EXPECT_FALSE(proc.list("/proc/1/fd"));
    // The same refusal seen through the whole lookup: one folder that cannot be listed is enough
    // to set the mark, whatever else is running on the machine.
    EXPECT_TRUE(portWaiters(proc, kDevice, ::getpid()).othersHidden);
}

}  // namespace
}  // namespace quellar::port
