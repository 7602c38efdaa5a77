#include "core/board/pin_map.h"

#include <array>
#include <utility>

namespace quellar::board {

namespace {

using Field = std::uint8_t PinMap::*;

// The step and direction signals in the order their labels are tested.
constexpr std::array<std::pair<Field, const char*>, 6> kMotorSignals{{
    {&PinMap::XStep, "XStep"},
    {&PinMap::XDir, "XDir"},
    {&PinMap::YStep, "YStep"},
    {&PinMap::YDir, "YDir"},
    {&PinMap::ZStep, "ZStep"},
    {&PinMap::ZDir, "ZDir"},
}};

constexpr std::array<std::pair<Field, const char*>, 2> kLinkSignals{{
    {&PinMap::LinkData, "LinkData"},
    {&PinMap::LinkClock, "LinkClock"},
}};

// The bit number as the window writes it: a blank, then the digit.
std::string bitNumberText(int bit) {
    return " " + std::to_string(bit);
}

}  // namespace

PinMap pinMap(BoardRevision revision) {
    if (revision == BoardRevision::V40) {
        return PinMap{.XStep = 6,
                      .XDir = 2,
                      .YStep = 4,
                      .YDir = 5,
                      .ZStep = 1,
                      .ZDir = 7,
                      .Spindle = 1,
                      .LinkData = 5,
                      .LinkClock = 7,
                      .SpindleOnWhenClear = true};
    }
    return PinMap{.XStep = 7,
                  .XDir = 4,
                  .YStep = 1,
                  .YDir = 5,
                  .ZStep = 6,
                  .ZDir = 2,
                  .Spindle = 1,
                  .LinkData = 5,
                  .LinkClock = 2,
                  .SpindleOnWhenClear = true};
}

AxisLines axisLines(const PinMap& pins, Axis axis) {
    switch (axis) {
        case Axis::X:
            return {bitMask(pins.XStep), bitMask(pins.XDir)};
        case Axis::Y:
            return {bitMask(pins.YStep), bitMask(pins.YDir)};
        case Axis::Z:
            break;
    }
    return {bitMask(pins.ZStep), bitMask(pins.ZDir)};
}

std::string bitCaption(BoardRevision revision, int i) {
    const PinMap map = pinMap(revision);
    if (i == 8) {
        return bitNumberText(map.Spindle) + ". Bit  Spindle";
    }
    if (i < 0 || i > 7) {
        return {};
    }
    std::string caption = bitNumberText(i) + ". Bit";
    for (const auto& [field, label] : kMotorSignals) {
        if (map.*field == i) {
            caption += "  ";
            caption += label;
        }
    }
    return caption;
}

bool relayOn(const PinMap& pins, std::uint8_t control) {
    const bool set = pins.Spindle < 8 && ((control >> pins.Spindle) & 1U) != 0;
    return set != pins.SpindleOnWhenClear;
}

std::uint8_t withRelay(const PinMap& pins, std::uint8_t control, bool on) {
    const std::uint8_t bit = bitMask(pins.Spindle);
    const bool set = on != pins.SpindleOnWhenClear;
    return set ? static_cast<std::uint8_t>(control | bit)
               : static_cast<std::uint8_t>(control & ~bit);
}

std::uint8_t withRelayOffOnEveryBoard(std::uint8_t control) {
    for (const BoardRevision revision : {BoardRevision::V32, BoardRevision::V40}) {
        control = withRelay(pinMap(revision), control, false);
    }
    return control;
}

BoardRevision revisionFromText(std::string_view stored) {
    return stored == "40" ? BoardRevision::V40 : BoardRevision::V32;
}

std::string revisionText(BoardRevision revision) {
    return revision == BoardRevision::V40 ? "40" : "32";
}

std::string revisionDisplayText(BoardRevision revision) {
    return revision == BoardRevision::V40 ? "PCB V4.x" : "PCB V3.2";
}

std::string dataSignalName(BoardRevision revision, int bit) {
    const PinMap map = pinMap(revision);
    std::string name;
    auto append = [&](const auto& signals) {
        for (const auto& [field, label] : signals) {
            if (map.*field == bit) {
                name += name.empty() ? "" : "_";
                name += label;
            }
        }
    };
    append(kMotorSignals);
    append(kLinkSignals);
    return name.empty() ? "D" + std::to_string(bit) : name;
}

std::string controlSignalName(BoardRevision revision, int bit) {
    return pinMap(revision).Spindle == bit ? "Spindle" : "C" + std::to_string(bit);
}

}  // namespace quellar::board
