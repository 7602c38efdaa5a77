#include "core/files/writer_thread.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "injected_faults.h"
#include "temp_folder.h"

namespace quellar::files {
namespace {

using namespace std::chrono_literals;
using quellar::testing::Fault;
using quellar::testing::FaultyCall;
using quellar::testing::InjectedFault;
using quellar::testing::TempFolder;
using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration length) {
    return std::chrono::duration<double, std::milli>(length).count();
}

// Chunk `index` of `size` bytes, each chunk of a letter of its own, so that a gap or a chunk out
// of order shows in the file.
std::string chunk(std::size_t index, std::size_t size) {
    return std::string(size, static_cast<char>('a' + index % 26));
}

// A pipe whose kernel buffer holds a single page, so that a write of more waits for a reader.
struct SmallPipe {
    SmallPipe() {
        if (::pipe2(ends, O_CLOEXEC) != 0 || ::fcntl(ends[1], F_SETPIPE_SZ, 4096) < 0) {
            ADD_FAILURE() << "no pipe";
        }
    }
    ~SmallPipe() {
        for (const int end : ends) {
            if (end >= 0) {
                ::close(end);
            }
        }
    }
    // Closes the test's write end, and reads everything until the writer has closed its own.
    std::string readToTheEnd() {
        ::close(ends[1]);
        ends[1] = -1;
        std::string read;
        char buffer[65536];
        ssize_t count = 0;
        while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0) {
            read.append(buffer, static_cast<std::size_t>(count));
        }
        return read;
    }
    int ends[2] = {-1, -1};
};

// Chunks small and large (more than one write(2) takes at a time) reach a file whole and in
// order, and the caller's descriptor stays open and the caller's.
TEST(WriterThread, WritesEveryChunkInOrderToAFile) {
    const TempFolder folder;
    const auto path = folder.path() / "trace.vcd";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    std::string expected;
    {
        WriterThread writer(fd, 1 << 20);
        for (std::size_t index = 0; index < 40; ++index) {
            const std::string bytes = chunk(index, index == 7 ? 300'000 : 1 + index * 37);
            expected += bytes;
            ASSERT_TRUE(writer.hand(bytes));
        }
        EXPECT_TRUE(writer.finish(10s));
        EXPECT_FALSE(writer.hand("late")) << "taken after the end";
    }
    EXPECT_NE(::fcntl(fd, F_GETFD), -1) << "the caller's descriptor was closed";
    EXPECT_EQ(::close(fd), 0);
    EXPECT_EQ(quellar::testing::contentOf(path), expected);
}

// Nobody reads the pipe: every hand-over returns at once until the bound refuses one, and the
// finish gives up after its patience. Once read, the pipe holds a beginning of what was handed
// over, and the writer's thread ends.
TEST(WriterThread, APipeNobodyReadsHoldsUpNoHandOverAndTheFinishGivesUp) {
    constexpr std::size_t kChunk = 64 * 1024;
    constexpr std::size_t kBound = 16 * kChunk;
    constexpr auto kPatience = 300ms;
    SmallPipe pipe;
    WriterThread writer(pipe.ends[1], kBound);
    std::string handed;
    std::vector<double> took;
    bool taken = true;
    while (taken && took.size() < 100) {
        const std::string bytes = chunk(took.size(), kChunk);
        const auto start = Clock::now();
        taken = writer.hand(bytes);
        took.push_back(milliseconds(Clock::now() - start));
        if (taken) {
            handed += bytes;
        }
    }
    std::printf("writer-thread: %zu hand-overs to a pipe nobody reads took (ms):", took.size());
    for (const double length : took) {
        std::printf(" %.3f", length);
    }
    std::printf("\n");
    // The bound holds the whole of what waits, the write under way included.
    EXPECT_EQ(handed.size(), kBound);
    EXPECT_FALSE(writer.hand("x")) << "taken after a refusal";
    // Generous: a hand-over that waited for the pipe would never return at all.
    EXPECT_LT(*std::ranges::max_element(took), 1000.0);

    const auto start = Clock::now();
    EXPECT_FALSE(writer.finish(kPatience));
    const double finished = milliseconds(Clock::now() - start);
    std::printf("writer-thread: the finish gave up after %.1f ms (patience %lld ms)\n", finished,
                static_cast<long long>(kPatience.count()));
    EXPECT_GE(finished, milliseconds(kPatience) - 1.0);
    EXPECT_LT(finished, milliseconds(kPatience + 10s));

    const std::string read = pipe.readToTheEnd();
    EXPECT_GE(read.size(), 4096U);
    EXPECT_EQ(read, handed.substr(0, read.size()));
}

// Refused bytes end the file where it was: what was taken before them is written whole once the
// pipe is read, nothing after them, and the finish tells that the file is not complete.
TEST(WriterThread, ARefusalLeavesTheFileWithoutItsEndButWithoutAGap) {
    constexpr std::size_t kChunk = 10'000;
    SmallPipe pipe;
    std::string handed;
    std::string read;
    {
        WriterThread writer(pipe.ends[1], 5 * kChunk);
        std::size_t index = 0;
        while (writer.hand(chunk(index, kChunk))) {
            handed += chunk(index++, kChunk);
        }
        EXPECT_FALSE(writer.hand("x"));
        const int readEnd = pipe.ends[0];
        std::thread reader([&] {
            char buffer[4096];
            ssize_t count = 0;
            while ((count = ::read(readEnd, buffer, sizeof buffer)) > 0) {
                read.append(buffer, static_cast<std::size_t>(count));
            }
        });
        EXPECT_FALSE(writer.finish(10s));
        ::close(pipe.ends[1]);
        pipe.ends[1] = -1;
        reader.join();
    }
    EXPECT_EQ(handed.size(), 5 * kChunk);
    EXPECT_EQ(read, handed);
}

struct Refusing {
    const char* name;
    // The descriptor to write to, and what makes it refuse.
    std::function<int(const TempFolder&)> open;
    std::optional<Fault> fault = std::nullopt;
};

void PrintTo(const Refusing& refusing, std::ostream* out) {
    *out << refusing.name;
}

int openFile(const TempFolder& folder) {
    const auto path = folder.path() / "trace.vcd";
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
}

const Refusing kRefusing[] = {
    {"WriteFailsPartWay", openFile,
     Fault{.call = FaultyCall::Write, .pathPart = "trace.vcd", .afterBytes = 100'000}},
    // A network file reports a lost write-back at the close.
    {"CloseFails", openFile, Fault{.call = FaultyCall::Close, .pathPart = "trace.vcd"}},
    {"DiskFull", [](const TempFolder&) { return ::open("/dev/full", O_WRONLY | O_CLOEXEC); }},
    // The writer's thread gets EPIPE, and no SIGPIPE ends the process.
    {"ReaderGone",
     [](const TempFolder&) {
         int ends[2];
         if (::pipe2(ends, O_CLOEXEC) != 0) {
             return -1;
         }
         ::close(ends[0]);
         return ends[1];
     }},
};

class RefusingFile : public ::testing::TestWithParam<Refusing> {};

TEST_P(RefusingFile, FailsTheFinishAtOnce) {
    const TempFolder folder;
    const int fd = GetParam().open(folder);
    ASSERT_GE(fd, 0);
    std::optional<InjectedFault> fault;
    if (GetParam().fault) {
        fault.emplace(*GetParam().fault);
    }
    {
        WriterThread writer(fd, 1 << 20);
        for (std::size_t index = 0; index < 20; ++index) {
            writer.hand(chunk(index, 10'000));
        }
        const auto start = Clock::now();
        EXPECT_FALSE(writer.finish(10s));
        EXPECT_LT(milliseconds(Clock::now() - start), 5000.0);
    }
    if (fault) {
        EXPECT_EQ(fault->failures(), 1);
    }
    ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusingFile, ::testing::ValuesIn(kRefusing),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellar::files
