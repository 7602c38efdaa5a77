#pragma once

#include <cstdint>
#include <string>

namespace quellar::port {

// An I/O address as the operator reads it in port names and messages: "0x378", "0xD010".
std::string hexAddress(std::uint32_t address);

// An I/O address written as an item of the `LPT` list: "&H378", "&HD010".
std::string lptItemText(std::uint32_t address);

}  // namespace quellar::port
