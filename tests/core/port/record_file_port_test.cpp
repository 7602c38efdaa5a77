/*
 * Exercises port writes kept as lines of text, from two sides. The line format is tested in
 * memory, recordLine against readPortRecord; the port itself is tested on a real file in a
 * temporary folder. The fixture reads that file on its own, not through the port, so a test
 * compares what went in through RecordFilePort with what is on disk. The last test reaches the
 * same port through a "record:" text and selectPort.
 */
#include "core/port/record_file_port.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/port/port_record.h"
#include "core/port/system_calls.h"
#include "core/port_survey/port_choice.h"
#include "port_failure_text.h"
#include "temp_folder.h"

namespace quellar::port {
namespace {

using quellar::testing::messageOf;

using ::testing::HasSubstr;

class RecordFile : public ::testing::Test {
  protected:
    std::string path() const { return (m_folder.path() / "port.rec").string(); }
    // Opens the file anew on each call, so it sees only what has reached the file, even while a
    // port still has it open.
    PortRecord read() const {
        std::ifstream in(path());
        return readPortRecord(in);
    }

    quellar::testing::TempFolder m_folder;
};

TEST(PortRecordLines, ReadBackAsWritten) {
    // The last two times are one nanosecond apart, so any rounding on the way through the text
    // would show. The values include both ends of a byte, 0x00 and 0xFF.
    const std::vector<RecordedWrite> writes{
        {{0x378, 0x00, std::chrono::nanoseconds(12)}, 4242},
        {{0x37A, 0xFF, std::chrono::nanoseconds(881273698518)}, 1},
        {{0xD010, 0x1F, std::chrono::nanoseconds(881273698519)}, 4242},
    };
    std::string text;
    for (const RecordedWrite& write : writes) {
        text += recordLine(write.write, write.writer);
    }
    // The round trip alone would pass with any format that both sides share; this pins the text
    // itself: time in nanoseconds, writer, then address and value in hexadecimal.
    EXPECT_EQ(recordLine(writes[2].write, 4242), "881273698519 4242 0xD010 0x1F\n");
    std::istringstream in(text);
    const PortRecord record = readPortRecord(in);
    EXPECT_EQ(record.writes, writes);
    EXPECT_FALSE(record.badLine);
    EXPECT_EQ(portWrites(record).size(), 3U);
}

TEST(PortRecordLines, ReadingStopsAtTheFirstLineThatIsNone) {
    const char* const texts[] = {
        "1 2 0x378 0x01\n1 2 0x378 0x100\n1 2 0x378 0x02\n",  // value beyond a byte
        "1 2 0x378 0x01\n1 2 378 0x01\n",                     // address without 0x
        "1 2 0x378 0x01\n1 2 0x378 0x01 more\n",
        "1 2 0x378 0x01\n1 2 0x37",  // a line cut short by the end of the writer
    };
    for (const char* text : texts) {
        std::istringstream in(text);
        const PortRecord record = readPortRecord(in);
        EXPECT_EQ(record.writes.size(), 1U) << text;
        EXPECT_EQ(record.badLine, std::optional<std::size_t>(2)) << text;
    }
}

TEST_F(RecordFile, EveryWriteIsInTheFileAtOnceWithItsTimeAndWriter) {
    auto opened = RecordFilePort::open(path(), RecordFilePort::Start::Fresh);
    ASSERT_TRUE(opened.port) << messageOf(opened.failure);
    RecordFilePort& port = *opened.port;
    EXPECT_EQ(port.read(0x378), 0);
    port.write(0x378, 0x21);
    port.write(0x37A, 0x04);
    // No flush, no close: what a killed process leaves is there already.
    const PortRecord record = read();
    ASSERT_EQ(record.writes.size(), 2U);
    EXPECT_EQ(record.writes[0].write.value, 0x21);
    EXPECT_EQ(record.writes[1].write.address, 0x37AU);
    EXPECT_EQ(record.writes[0].writer, ::getpid());
    // Not strictly less: two writes in a row may get the same clock reading.
    EXPECT_LE(record.writes[0].write.time, record.writes[1].write.time);
    EXPECT_EQ(port.read(0x378), 0x21);
    EXPECT_FALSE(port.takeFailure());
}

TEST_F(RecordFile, FreshStartsEmptyAndContinueTakesTheLastLevels) {
    {
        // The block destroys the first port before the file is opened again.
        auto first = RecordFilePort::open(path(), RecordFilePort::Start::Fresh);
        first.port->write(0x378, 0x80);
        first.port->write(0x378, 0x81);
    }
    auto next = RecordFilePort::open(path(), RecordFilePort::Start::Continue);
    // The level is that of the last write, 0x81, not of the earlier 0x80.
    EXPECT_EQ(next.port->read(0x378), 0x81);
    next.port->write(0x378, 0x01);
    // Two writes of the first port and one of the second: continuing appends.
    EXPECT_EQ(read().writes.size(), 3U);

    auto fresh = RecordFilePort::open(path(), RecordFilePort::Start::Fresh);
    EXPECT_EQ(fresh.port->read(0x378), 0);
    EXPECT_TRUE(read().writes.empty());
}

TEST_F(RecordFile, AFileThatCannotBeWrittenIsTold) {
    const auto opened = RecordFilePort::open((m_folder.path() / "nincs" / "port.rec").string(),
                                             RecordFilePort::Start::Fresh);
    EXPECT_FALSE(opened.port);
    EXPECT_THAT(messageOf(opened.failure), HasSubstr("nem írható"));
}

TEST_F(RecordFile, ChosenWithRecordItIsASimulatedPort) {
    port_survey::PortSelection selection = port_survey::selectPort(
        systemCalls(), *port_survey::parsePortChoice("record:" + path()), 0x378);
    ASSERT_NE(dynamic_cast<RecordFilePort*>(selection.port.get()), nullptr);
    // The flag is set for a RecordFilePort too, so it does not tell which class the port has.
    EXPECT_TRUE(selection.simulated);
    EXPECT_THAT(selection.displayName, HasSubstr(path()));
    EXPECT_EQ(selection.opened.kind, port_survey::PortChoice::Kind::Record);
}

}  // namespace
}  // namespace quellar::port
