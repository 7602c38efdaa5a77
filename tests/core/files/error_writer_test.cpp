// The error output's writer against a pipe whose reader does not read: the caller never waits.
#include "core/files/error_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace quellar::files {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string droppedNotice(std::size_t count) {
    return "dropped " + std::to_string(count);
}

double milliseconds(Clock::duration length) {
    return std::chrono::duration<double, std::milli>(length).count();
}

struct Pipe {
    Pipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (read >= 0) {
            ::close(read);
            read = -1;
        }
    }
    void closeWrite() {
        if (write >= 0) {
            ::close(write);
            write = -1;
        }
    }
    int read = -1;
    int write = -1;
};

// Fills the pipe to its last byte, as a reader that stopped leaves it; the writer's descriptor
// is left blocking, as a terminal's or a pager's is. The bytes written.
std::size_t fillUp(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    std::size_t filled = 0;
    const std::string page(4096, 'f');
    for (const std::size_t size : {page.size(), std::size_t{1}}) {
        ssize_t written = 0;
        while ((written = ::write(fd, page.data(), size)) > 0) {
            filled += static_cast<std::size_t>(written);
        }
    }
    ::fcntl(fd, F_SETFL, flags);
    return filled;
}

// Everything until the pipe's end, on a thread of its own.
std::string readToEnd(int fd) {
    std::string out;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) {
        out.append(buffer, static_cast<std::size_t>(count));
    }
    return out;
}

// 100 characters with the line's number in front.
std::string numberedLine(int number) {
    char head[16];
    std::snprintf(head, sizeof head, "line %06d ", number);
    std::string line(head);
    line.resize(100, 'x');
    return line;
}

TEST(ErrorWriter, KeepsWhatFitsWhileTheOutputIsFullAndTellsTheRestOnceItTakesLinesAgain) {
    Pipe pipe;
    ASSERT_GE(pipe.read, 0);
    const std::size_t filled = fillUp(pipe.write);
    // Three times what the pipe and the queue hold together.
    const int lines = static_cast<int>(3 * (filled + ErrorWriter::kQueueBytes) / 101);
    std::string out;
    std::size_t dropped = 0;
    {
        ErrorWriter writer(droppedNotice, pipe.write);
        Clock::duration longest{};
        for (int i = 0; i < lines; ++i) {
            const auto start = Clock::now();
            writer.write(numberedLine(i));
            longest = std::max(longest, Clock::now() - start);
        }
        dropped = writer.dropped();
        std::printf(
            "error-writer: %d lines into a full pipe of %zu bytes: the longest write() "
            "took %.3f ms, %zu lines dropped\n",
            lines, filled, milliseconds(longest), dropped);
        // A write that waited for the reader would never have returned at all.
        EXPECT_LT(longest, 500ms);
        EXPECT_GT(dropped, 0U);
        EXPECT_LT(dropped, static_cast<std::size_t>(lines));

        std::thread reader([&] { out = readToEnd(pipe.read); });
        EXPECT_TRUE(writer.finish(60s));
        pipe.closeWrite();
        reader.join();
    }

    ASSERT_GE(out.size(), filled);
    std::istringstream text(out.substr(filled));
    int next = 0;
    std::size_t told = 0;
    std::string line;
    std::string last;
    while (std::getline(text, line)) {
        if (line.starts_with("dropped ")) {
            const int count = std::stoi(line.substr(8));
            told += static_cast<std::size_t>(count);
            next += count;
        } else {
            ASSERT_EQ(line, numberedLine(next)) << "out of order or cut";
            ++next;
        }
        last = line;
    }
    EXPECT_EQ(next, lines);
    EXPECT_EQ(told, dropped);
    // The last lines found the queue full: their count comes after every line kept.
    EXPECT_TRUE(last.starts_with("dropped ")) << last;
}

TEST(ErrorWriter, EndGivesUpOnAnOutputThatTakesNothing) {
    Pipe pipe;
    ASSERT_GE(pipe.read, 0);
    fillUp(pipe.write);
    // Never closed by the test: the thread let go may still be in its write when the test ends.
    const int held = ::dup(pipe.write);
    Clock::duration finishing{};
    // The time just before the writer's end, which follows the return.
    const auto endStart = [&] {
        ErrorWriter writer(droppedNotice, held);
        writer.write("held");
        const auto finishStart = Clock::now();
        EXPECT_FALSE(writer.finish(200ms));
        finishing = Clock::now() - finishStart;
        return Clock::now();
    }();
    const Clock::duration ending = Clock::now() - endStart;
    std::printf(
        "error-writer: finish(200 ms) on a full pipe returned after %.1f ms, the end "
        "after %.1f ms\n",
        milliseconds(finishing), milliseconds(ending));
    EXPECT_LT(finishing, 5s);
    EXPECT_LT(ending, ErrorWriter::kFinishPatience + 5s);
    // The thread let go ends on EPIPE once the reader is gone.
}

TEST(ErrorWriter, EndWritesWhatIsQueued) {
    Pipe pipe;
    ASSERT_GE(pipe.read, 0);
    {
        ErrorWriter writer(droppedNotice, pipe.write);
        for (const char* line : {"first", "", "third\r\nfourth"}) {
            writer.write(line);
        }
    }
    pipe.closeWrite();
    EXPECT_EQ(readToEnd(pipe.read), "first\n\nthird\r\nfourth\n");
}

TEST(ErrorWriter, AReaderGoneLosesTheLineAndEndsNothing) {
    Pipe pipe;
    ASSERT_GE(pipe.read, 0);
    pipe.closeRead();
    ErrorWriter writer(droppedNotice, pipe.write);
    writer.write("nobody reads this");
    // SIGPIPE, not blocked, would have ended the test's process here.
    EXPECT_TRUE(writer.finish(10s));
    EXPECT_EQ(writer.dropped(), 0U);
}

}  // namespace
}  // namespace quellar::files
