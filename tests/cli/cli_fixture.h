#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/board/pin_map.h"
#include "core/trace/decoder.h"
#include "retimed_writes.h"
#include "start_up_upload.h"
#include "temp_folder.h"
#include "tool_run.h"
#include "vcd_trace.h"

namespace quellar::cli::testing {

using quellar::testing::TempFolder;

// quellar-cli run in a folder of its own: its settings file there (none until `storeSettings`),
// and /proc and /dev looked up in the folder's "root", empty until a test lays out a machine.
// The locale names no language (a test may set `m_locale`), so the tool speaks Hungarian on any
// machine.
class CliTest : public ::testing::Test {
  protected:
    ToolRun run(const std::vector<std::string>& args, const OutputTargets& targets = {}) const {
        return finishTool(start(args, targets));
    }

    // The same, without waiting for its end.
    StartedTool start(const std::vector<std::string>& args,
                      const OutputTargets& targets = {}) const {
        std::vector<std::string> all{"--root", root().string()};
        all.insert(all.end(), args.begin(), args.end());
        std::map<std::string, std::string> environment = m_locale;
        environment.insert(m_environment.begin(), m_environment.end());
        environment["XDG_CONFIG_HOME"] = (m_folder.path() / "config").string();
        environment["HOME"] = (m_folder.path() / "home").string();
        return startTool(all, environment, m_folder.path(), targets);
    }

    std::filesystem::path root() const { return m_folder.path() / "root"; }

    std::string file(const std::string& name, const std::string& content) const {
        return m_folder.write(name, content).string();
    }

    std::string path(const std::string& name) const { return (m_folder.path() / name).string(); }

    // The window's settings file.
    void storeSettings(const std::string& ini) const {
        m_folder.write("config/quellar/quellar.ini", ini);
    }

    // A file below the fake root, e.g. "proc/sys/dev/parport/parport0/base-addr".
    void layOut(const std::string& relative, const std::string& content) const {
        m_folder.write("root/" + relative, content);
    }

    // What the board makes of the trace in `vcd`: the bytes and messages from what was written
    // (each change taken as one phase), the timing violations from the changes as they came. The
    // file keeps whole microseconds and moves a change that shares its microsecond with the one
    // before (the idle write and the first data write of a transfer) to the next, so a phase can
    // show up to 1 us shorter than it was: only a phase shorter than that is a violation here.
    static trace::DecodedTrace decodedVcd(const std::string& vcd, std::uint32_t dataAddress,
                                          board::BoardRevision revision) {
        const VcdTrace trace = readVcd(vcd, dataAddress);
        const board::PinMap pins = board::pinMap(revision);
        trace::DecodedTrace decoded =
            trace::decodeTrace(quellar::testing::retimed(trace.dataWrites), dataAddress, pins);
        decoded.violations.clear();
        for (const trace::TimingViolation& violation :
             trace::decodeTrace(trace.dataWrites, dataAddress, pins).violations) {
            if (violation.length < std::chrono::microseconds(999)) {
                decoded.violations.push_back(violation);
            }
        }
        return decoded;
    }

    static std::vector<std::uint8_t> linkBytes(
        const std::string& vcd, std::uint32_t dataAddress = 0x378,
        board::BoardRevision revision = board::BoardRevision::V40) {
        std::vector<std::uint8_t> bytes;
        for (const trace::LinkByte& byte : decodedVcd(vcd, dataAddress, revision).bytes) {
            bytes.push_back(byte.value);
        }
        return bytes;
    }

    quellar::testing::TempFolder m_folder;
    // An empty variable counts as not set.
    std::map<std::string, std::string> m_locale{
        {"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "C"}};
    // Set for the tool on top of the locale (a preloaded library and what it reads).
    std::map<std::string, std::string> m_environment;
};

using quellar::testing::kStartUpUpload;

}  // namespace quellar::cli::testing
