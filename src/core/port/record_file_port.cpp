/*
 * Keeps the registers in a map and mirrors each write into an append-only file. When a record is
 * continued, opening replays its writes into the map before the port is handed out, so reads carry
 * on from there. A write updates the map before the file, so a later read gives the new byte even
 * when the line could not be written.
 */
#include "core/port/record_file_port.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/i18n/language.h"
#include "core/port/port_record.h"

namespace quellar::port {

PortOpenResult<RecordFilePort> RecordFilePort::open(const std::string& path, Start start) {
    // O_APPEND puts each line at the file's current end, even when another process has added to it
    // meanwhile.
    const int flags =
        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (start == Start::Fresh ? O_TRUNC : 0);
    const int descriptor = ::open(path.c_str(), flags, 0644);
    if (descriptor < 0) {
        return {nullptr, PortFailure{PortFault::RecordUnwritable,
                                     i18n::filledIn(i18n::translate("Quellar",
                                                                    "A port felvételi fájlja nem "
                                                                    "írható: %1 (%2)."),
                                                    {path, std::strerror(errno)})}};
    }
    // The port owns the descriptor from here on, so it is closed even if reading the old record
    // throws.
    std::unique_ptr<RecordFilePort> port(new RecordFilePort(path, descriptor));
    if (start == Start::Continue) {
        std::ifstream existing(path);
        // For an address recorded several times the last entry in the list wins: 0x01 followed by
        // 0x03 reads as 0x03.
        for (const RecordedWrite& recorded : readPortRecord(existing).writes) {
            port->m_registers[recorded.write.address] = recorded.write.value;
        }
    }
    return {std::move(port), {}};
}

RecordFilePort::RecordFilePort(std::string path, int descriptor)
    : m_path(std::move(path)), m_descriptor(descriptor), m_writer(static_cast<int>(::getpid())) {}

RecordFilePort::~RecordFilePort() {
    ::close(m_descriptor);
}

std::uint8_t RecordFilePort::read(std::uint32_t address) {
    const auto found = m_registers.find(address);
    return found == m_registers.end() ? 0 : found->second;
}

void RecordFilePort::write(std::uint32_t address, std::uint8_t value) {
    m_registers[address] = value;
    const std::string line = recordLine({address, value, m_clock.now()}, m_writer);
    ssize_t written = 0;
    // Only a call interrupted before it wrote anything is repeated. A short write is not continued
    // but reported below.
    do {
        written = ::write(m_descriptor, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(line.size())) {
        m_faults.report(PortFault::AccessFailed,
                        i18n::filledIn(i18n::translate("Quellar",
                                                       "A port felvételi fájlja nem írható tovább: "
                                                       "%1."),
                                       {m_path}));
    }
}

}  // namespace quellar::port
