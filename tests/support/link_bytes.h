#pragma once

#include <QString>
#include <QStringList>
#include <QTest>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "core/board/pin_map.h"
#include "core/port/port_write.h"
#include "core/trace/decoder.h"

namespace quellar::testing {

// The registers of the first standard parallel port.
inline constexpr std::uint32_t kData = 0x378;
inline constexpr std::uint32_t kControl = 0x37A;

// The PC-Link bytes the board received at a data register, decoded from recorded writes.
inline std::vector<std::uint8_t> linkBytes(std::span<const port::PortWrite> trace,
                                           std::uint32_t address, const board::PinMap& pins) {
    std::vector<std::uint8_t> values;
    for (const trace::LinkByte& byte : trace::decodeTrace(trace, address, pins).bytes) {
        values.push_back(byte.value);
    }
    return values;
}

// The bytes written to one register, in order.
inline std::vector<std::uint8_t> writesTo(std::span<const port::PortWrite> trace,
                                          std::uint32_t address) {
    std::vector<std::uint8_t> values;
    for (const port::PortWrite& write : trace) {
        if (write.address == address) {
            values.push_back(write.value);
        }
    }
    return values;
}

// A byte list written as runs: {{0x01, 3}, {0x00, 2}} is 01 01 01 00 00.
inline std::vector<std::uint8_t> repeated(
    std::initializer_list<std::pair<std::uint8_t, int>> runs) {
    std::vector<std::uint8_t> bytes;
    for (const auto& [value, count] : runs) {
        bytes.insert(bytes.end(), static_cast<std::size_t>(count), value);
    }
    return bytes;
}

}  // namespace quellar::testing

// Byte lists in failure messages, as hexadecimal values.
template <>
inline char* QTest::toString(const std::vector<std::uint8_t>& bytes) {
    QStringList values;
    for (const std::uint8_t value : bytes) {
        values << QStringLiteral("0x%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return qstrdup(values.join(QStringLiteral(", ")).toUtf8().constData());
}
