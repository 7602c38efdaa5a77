/*
 * Turns port writes into the entries of the port monitor. add() merges writes and marks by time; a
 * data write goes to the open stretch m_open or, during a wiring walk, to the walk's list of
 * raised lines. A long pause, a change of port, a walk's start or an overlong jog makes settle()
 * decode the stretch into m_settled, leaving its last write as the starting level of what follows.
 * entries() adds the open stretch and a walk under way to a copy of the settled items, sorts and
 * trims them, and has describe() put each into words.
 */
#include "core/trace/traffic_log.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/board/protocol.h"
#include "core/i18n/language.h"

namespace quellar::trace {

namespace {

using std::chrono::nanoseconds;
using namespace std::chrono_literals;

// No byte, message or step pulse spans a pause longer than the board's byte gap.
constexpr nanoseconds kPause = board::kByteGap;
// The writes of one generator tick follow each other closer than a PC-Link phase.
constexpr nanoseconds kTickGap = board::kPhase;
// An open stretch this long is a jog, as no transfer is.
constexpr std::size_t kLongStretch = 8192;
// Step pulses closer than this belong to one held jog.
constexpr nanoseconds kRunGap = 2s;
// Raw bytes shown in full up to this many.
constexpr std::size_t kShownRawBytes = 32;

// Indexed by the value of board::Axis, so the order must follow that enum. The texts are
// translated at use, in axisName.
constexpr std::array<const char*, 3> kAxisNames{QUELLAR_TRANSLATE_NOOP("Quellar", "X tengely"),
                                                QUELLAR_TRANSLATE_NOOP("Quellar", "Y tengely"),
                                                QUELLAR_TRANSLATE_NOOP("Quellar", "Z tengely")};
// Indexed by the value of the coil in a CoilMessage; the switched-off state comes last, at index
// 4.
constexpr std::array<const char*, 5> kCoilNames{
    "L1", "L2", "L3", "L4", QUELLAR_TRANSLATE_NOOP("Quellar", "Ki (fázisok kikapcsolva)")};

constexpr const char* kWalkEnded = QUELLAR_TRANSLATE_NOOP(
    "Quellar",
    "%1 vonal egyenként 1-re állítva, majd az adatvonalak vissza az induláskori szintre");
constexpr const char* kWalkGoingOn =
    QUELLAR_TRANSLATE_NOOP("Quellar", "%1 vonal egyenként 1-re állítva, a bejárás tart");

std::string axisName(board::Axis axis) {
    return i18n::translate("Quellar", kAxisNames[static_cast<std::size_t>(axis)]);
}

// A count of thousandths with three decimals and a point, whatever the locale: "12.345".
std::string thousandths(std::int64_t value) {
    // Expects zero or more, as the remainder of a negative value would bring its sign into the
    // fraction. 12045 gives the remainder 45, padded to "045", and so "12.045".
    std::string fraction = std::to_string(value % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(value / 1000) + "." + fraction;
}

std::string hexByte(std::uint8_t value) {
    constexpr const char* kDigits = "0123456789ABCDEF";
    // The high half comes first: 0xA7 gives "A7", and 0x05 keeps its leading zero.
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::uint8_t stepMask(const board::PinMap& pins) {
    std::uint8_t mask = 0;
    for (const std::uint8_t bit : {pins.XStep, pins.YStep, pins.ZStep}) {
        mask = static_cast<std::uint8_t>(mask | board::bitMask(bit));
    }
    return mask;
}

std::string uploadSummary(const UploadMessage& upload) {
    return i18n::filledIn(
        i18n::translate("Quellar", "Setup adatok: funkció %1, tuningút %2 lépés, tűrés %3"),
        {std::to_string(upload.function), std::to_string(upload.pathSteps),
         std::to_string(upload.tolerance)});
}

std::vector<std::string> uploadDetails(const UploadMessage& upload) {
    std::vector<std::string> lines;
    // The index serves both arrays and is cast to board::Axis, so the fields of an upload must lie
    // in the order of that enum.
    for (std::size_t axis = 0; axis < upload.axes.size(); ++axis) {
        const UploadMessage::AxisTimes& times = upload.axes[axis];
        lines.push_back(axisName(static_cast<board::Axis>(axis)) + ": TF " +
                        std::to_string(times.TF) + ", T1 " + std::to_string(times.T1) + ", T2 " +
                        std::to_string(times.T2) + ", T3 " + std::to_string(times.T3) +
                        i18n::translate("Quellar", ", egész léptetés: ") +
                        (upload.fullStep[axis] ? i18n::translate("Quellar", "igen")
                                               : i18n::translate("Quellar", "nem")));
    }
    return lines;
}

std::string rawSummary(const RawMessage& raw) {
    std::string text =
        std::to_string(raw.bytes.size()) + i18n::translate("Quellar", " bájt (hexa):");
    // The count in front is the full one even when the list is cut: 40 bytes show as 40, followed
    // by the first 32 and an ellipsis.
    const std::size_t shown = std::min(raw.bytes.size(), kShownRawBytes);
    for (std::size_t i = 0; i < shown; ++i) {
        text += " " + hexByte(raw.bytes[i]);
    }
    if (shown < raw.bytes.size()) {
        text += " …";
    }
    return text;
}

}  // namespace

std::string kindText(TrafficEntry::Kind kind) {
    switch (kind) {
        case TrafficEntry::Kind::Upload:
            return i18n::translate("Quellar", "Feltöltés");
        case TrafficEntry::Kind::Coil:
            return i18n::translate("Quellar", "Tekercsparancs");
        case TrafficEntry::Kind::Raw:
            return i18n::translate("Quellar", "Bájtok");
        case TrafficEntry::Kind::Fragment:
            return i18n::translate("Quellar", "Csonka bájt");
        case TrafficEntry::Kind::Violation:
            return i18n::translate("Quellar", "Időzítési hiba");
        case TrafficEntry::Kind::Walk:
            return i18n::translate("Quellar", "Bekötés ellenőrzése");
        case TrafficEntry::Kind::Steps:
            // Leaves the switch for the return below it, so the function has a value to return on
            // every path.
            break;
    }
    return i18n::translate("Quellar", "Léptetés");
}

std::string timeText(nanoseconds time) {
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
    // Fractions of a millisecond are dropped, not rounded: 12345.9 ms reads "12.345 s". A time
    // before the start of the log reads "0.000 s".
    return thousandths(std::max<std::int64_t>(milliseconds, 0)) + " s";
}

TrafficLog::TrafficLog(std::vector<std::uint32_t> bases, board::BoardRevision revision,
                       nanoseconds start, std::size_t maxEntries)
    : m_bases(std::move(bases)), m_revision(revision), m_start(start), m_maxEntries(maxEntries) {}

void TrafficLog::setRevision(board::BoardRevision revision) {
    // Nothing is settled here, so the whole open stretch is decoded with the new pins, the writes
    // made before the change included.
    m_revision = revision;
}

void TrafficLog::setLevels(std::uint32_t base, std::optional<std::uint8_t> data,
                           std::optional<std::uint8_t> control) {
    // Has to come before the levels are stored, since a change of port resets both of them.
    switchTo(base);
    m_data = data;
    m_control = control;
    m_open.clear();
    if (data) {
        // The first write's edges are taken against this level.
        m_open.push_back({base, *data, m_start});
    }
}

void TrafficLog::add(std::span<const port::PortWrite> writes, std::span<const TraceMark> marks) {
    auto mark = marks.begin();
    for (const port::PortWrite& write : writes) {
        for (; mark != marks.end() && comesBefore(*mark, write.time); ++mark) {
            take(*mark);
        }
        take(write);
    }
    for (; mark != marks.end(); ++mark) {
        take(*mark);
    }
    // Once per call is enough: the cut only limits how much entries() has to decode again, and
    // works on whatever has gathered.
    cutLongJog();
}

void TrafficLog::take(const port::PortWrite& write) {
    auto known = [this](std::uint32_t base) {
        return std::find(m_bases.begin(), m_bases.end(), base) != m_bases.end();
    };
    // Taken before the walk can be dropped below, which is why m_walk is tested again further
    // down. A write that drops the walk is then handled as ordinary traffic.
    const bool walking = m_walk && !m_inMessage;
    if (known(write.address)) {
        if (m_base && m_base != write.address && walking) {
            // The walk runs on one port; it is left as it stood when another is written.
            m_walk.reset();
        }
        switchTo(write.address);
        m_data = write.value;
        if (walking && m_walk) {
            walkWrite(write, false);
        } else {
            addData(write);
        }
    } else if (write.address >= 2 && known(write.address - 2)) {
        switchTo(write.address - 2);
        // Outside a walk a control write only updates the level shown; it does not enter m_open,
        // which holds data writes alone.
        m_control = write.value;
        if (walking && m_walk) {
            walkWrite(write, true);
        }
    }
}

void TrafficLog::walkWrite(const port::PortWrite& write, bool control) {
    auto& walk = std::get<WalkRun>(m_walk->content);
    if (!control) {
        // Each step of the walk begins with its data write: the step before was one of its lines,
        // not its end.
        walk.lines.insert(walk.lines.end(), walk.latest.begin(), walk.latest.end());
        walk.latest.clear();
        // The traffic after the walk starts from the level it left.
        m_open.assign(1, write);
    }
    const board::PinMap pins = board::pinMap(m_revision);
    // Of the control register only the low four bits are looked at.
    const int bits = control ? 4 : 8;
    for (int bit = 0; bit < bits; ++bit) {
        // The relay is raised when it is switched on, whatever level of its bit that takes.
        const bool raised = control && bit == pins.Spindle ? board::relayOn(pins, write.value)
                                                           : ((write.value >> bit) & 1U) != 0;
        if (raised) {
            // Added to what the step has raised so far, so a data write and the control write
            // after it make up one step. If the first step raises one data line and the second one
            // control line, the second step's data write files the first line and its control
            // write puts the other in `latest`.
            walk.latest.push_back(control ? board::controlSignalName(m_revision, bit)
                                          : board::dataSignalName(m_revision, bit));
        }
    }
}

void TrafficLog::take(const TraceMark& mark) {
    switch (mark.kind) {
        case TraceMark::Kind::WalkStart:
            // Traffic before the walk has to be decoded first, because each data write of the walk
            // replaces the open stretch.
            settleAll();
            m_walk = Item{mark.time, WalkRun{{}, {}, false}};
            break;
        case TraceMark::Kind::WalkEnd:
            if (m_walk) {
                auto& walk = std::get<WalkRun>(m_walk->content);
                // The writes of the walk's last step put back the levels it found.
                walk.latest.clear();
                walk.ended = true;
                // The item keeps the time of its start mark, though it may be filed behind
                // transfers that began later; entries() sorts this out.
                append(m_settled, std::move(*m_walk));
                m_walk.reset();
            }
            break;
        case TraceMark::Kind::MessageStart:
            m_inMessage = true;
            break;
        case TraceMark::Kind::MessageEnd:
            // What the transfer sent is decoded before the walk goes on.
            if (m_walk) {
                // Without this the walk's next data write would overwrite the transfer in m_open
                // before it was decoded.
                settleAll();
            }
            m_inMessage = false;
            break;
    }
}

void TrafficLog::settleAll() {
    // decode() reads m_base, so nothing may be settled before a port is known.
    if (m_base) {
        settle(m_open.size());
    }
}

void TrafficLog::switchTo(std::uint32_t base) {
    if (m_base == base) {
        return;
    }
    if (m_base) {
        // The old port's writes are decoded while m_base still names it, as decode() looks for
        // that address.
        settle(m_open.size());
    }
    m_open.clear();
    m_base = base;
    // The levels of the new port are not known yet; the caller fills in the one it has.
    m_data.reset();
    m_control.reset();
}

void TrafficLog::addData(const port::PortWrite& write) {
    // A pause of exactly kPause still belongs to the stretch. After settling, the last write
    // before the pause remains, so the edges of the new write are taken against it.
    if (!m_open.empty() && write.time - m_open.back().time > kPause) {
        settle(m_open.size());
    }
    m_open.push_back(write);
}

void TrafficLog::settle(std::size_t end) {
    // An empty stretch has no last write to keep, and `end - 1` below would wrap round.
    if (end == 0) {
        return;
    }
    for (Item& item : decode(std::span(m_open).first(end))) {
        // append() joins step pulses to the run already at the end, so a jog decoded in several
        // pieces remains one entry.
        append(m_settled, std::move(item));
    }
    while (m_settled.size() > m_maxEntries) {
        m_settled.pop_front();
        ++m_dropped;
    }
    // With five open writes, settle(5) leaves the fifth and settle(3) leaves the third to the
    // fifth. The write at `end - 1` thus closes one stretch and gives the next its starting level.
    m_open.erase(m_open.begin(), m_open.begin() + static_cast<std::ptrdiff_t>(end - 1));
}

void TrafficLog::cutLongJog() {
    if (m_open.size() <= kLongStretch) {
        return;
    }
    const std::uint8_t steps = stepMask(board::pinMap(m_revision));
    std::size_t step = m_open.size() - 1;
    std::uint8_t rising = 0;
    // Searches backwards for the latest write that raises a step line. Going from 0x02 to 0x03
    // with 0x01 in the mask gives a rise of 0x01; a step line that was already high does not
    // count. Index 0 has no write before it to compare with.
    for (; step > 0; --step) {
        rising = static_cast<std::uint8_t>(m_open[step].value & ~m_open[step - 1].value & steps);
        if (rising != 0) {
            break;
        }
    }
    // Without a step pulse there is no fitting place to cut, so the stretch stays open and is
    // looked at again on the next call.
    if (rising == 0) {
        return;
    }
    // The tick began up to three writes earlier, with the step line still low.
    const auto low = static_cast<std::uint8_t>(m_open[step].value & ~rising);
    std::size_t first = step;
    // Goes back over writes that hold the same levels with the step line low and follow closely,
    // so the cut does not split the tick. If the rise is at 8190 and only 8189 and 8188 match,
    // `first` becomes 8188: the writes up to 8187 are decoded, and 8187 stays as the starting
    // level.
    for (int n = 0; n < 3 && first > 1 && m_open[first - 1].value == low &&
                    m_open[first].time - m_open[first - 1].time < kTickGap;
         ++n) {
        --first;
    }
    // With `first` at 1 only the starting level would lie before the cut, and nothing would be
    // gained.
    if (first > 1) {
        settle(first);
    }
}

std::vector<TrafficLog::Item> TrafficLog::decode(std::span<const port::PortWrite> stretch) const {
    // m_base must be set here; settle() and entries() are reached only with a port known.
    const DecodedTrace decoded = decodeTrace(stretch, *m_base, pinMap(m_revision));
    std::vector<Item> items;
    for (const Message& message : decoded.messages) {
        std::visit(
            [&](const auto& content) {
                items.push_back({message.time, content});
            },
            message.content);
    }
    for (const TimingViolation& violation : decoded.violations) {
        items.push_back({violation.time, violation});
    }
    for (const StepPulse& pulse : decoded.steps) {
        // Each pulse starts as a run of one; append() does the joining.
        items.push_back({pulse.time, StepRun{pulse.axis, pulse.direction, 1, pulse.time}});
    }
    // The three lists are merged by time because append() compares only neighbours: a message or
    // violation between two pulses must keep them in separate runs. At equal times messages come
    // first, then violations, then steps.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.time < b.time; });
    return items;
}

void TrafficLog::append(std::deque<Item>& items, Item item) {
    const auto* run = std::get_if<StepRun>(&item.content);
    auto* last = items.empty() ? nullptr : std::get_if<StepRun>(&items.back().content);
    // The gap is measured from the run's latest pulse, not its first: pulses at 1.0, 2.5 and 4.0 s
    // make one run of three, although it spans 3 s. The run keeps the time of its first pulse.
    if (run != nullptr && last != nullptr && run->axis == last->axis &&
        run->direction == last->direction && item.time - last->last <= kRunGap) {
        last->count += run->count;
        last->last = run->last;
        return;
    }
    items.push_back(std::move(item));
}

std::vector<TrafficEntry> TrafficLog::entries() const {
    // Works on a copy, since the open stretch is decoded again on the next call and would
    // otherwise be counted twice.
    std::deque<Item> items = m_settled;
    if (m_base) {
        for (Item& item : decode(m_open)) {
            append(items, std::move(item));
        }
    }
    if (m_walk) {
        items.push_back(*m_walk);
    }
    // A walk is filed when it ends, after the transfers that came during it.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.time < b.time; });
    // Trimmed after sorting, so the earliest items go, not those filed first.
    while (items.size() > m_maxEntries) {
        items.pop_front();
    }
    std::vector<TrafficEntry> entries;
    entries.reserve(items.size());
    for (const Item& item : items) {
        entries.push_back(describe(item));
    }
    return entries;
}

TrafficEntry TrafficLog::describe(const Item& item) const {
    using Kind = TrafficEntry::Kind;
    // Raw is the preset kind, so the branch for raw bytes sets only the summary.
    TrafficEntry entry{Kind::Raw, item.time - m_start, {}, {}};
    if (const auto* upload = std::get_if<UploadMessage>(&item.content)) {
        entry.kind = Kind::Upload;
        entry.summary = uploadSummary(*upload);
        entry.details = uploadDetails(*upload);
    } else if (const auto* coil = std::get_if<CoilMessage>(&item.content)) {
        entry.kind = Kind::Coil;
        entry.summary =
            axisName(coil->axis) + ": " +
            i18n::translate("Quellar", kCoilNames[static_cast<std::size_t>(coil->coil)]);
    } else if (const auto* raw = std::get_if<RawMessage>(&item.content)) {
        entry.summary = rawSummary(*raw);
    } else if (const auto* fragment = std::get_if<FragmentMessage>(&item.content)) {
        entry.kind = Kind::Fragment;
        entry.summary = i18n::filledIn(
            i18n::translate("Quellar", "%1 bit érkezett (0x%2), a bájt nem fejeződött be"),
            {std::to_string(fragment->bits), hexByte(fragment->value)});
    } else if (const auto* violation = std::get_if<TimingViolation>(&item.content)) {
        entry.kind = Kind::Violation;
        const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(violation->length);
        entry.summary =
            i18n::filledIn(i18n::translate("Quellar",
                                           "a PC-Link vonal %1 ms-ig állt (legalább 1 ms kell): a "
                                           "vezérlő elvétheti a bitet"),
                           {thousandths(micro.count())});
    } else if (const auto* walk = std::get_if<WalkRun>(&item.content)) {
        entry.kind = Kind::Walk;
        // A walk under way has its latest step's line raised now.
        std::vector<std::string> lines = walk->lines;
        // Adds nothing to a walk that has ended, as its end mark cleared `latest`.
        lines.insert(lines.end(), walk->latest.begin(), walk->latest.end());
        entry.summary =
            i18n::filledIn(i18n::translate("Quellar", walk->ended ? kWalkEnded : kWalkGoingOn),
                           {std::to_string(lines.size())});
        for (std::size_t i = 0; i < lines.size(); ++i) {
            entry.details.push_back(i18n::filledIn(i18n::translate("Quellar", "%1. vonal: %2"),
                                                   {std::to_string(i + 1), lines[i]}));
        }
    } else {
        // The one alternative left. A new type in the variant needs a branch above, or std::get
        // throws here.
        const auto& run = std::get<StepRun>(item.content);
        entry.kind = Kind::Steps;
        entry.summary = i18n::filledIn(
            i18n::translate("Quellar", "%1, irány %2: %3 lépés impulzus"),
            {axisName(run.axis), run.direction ? "1" : "0", std::to_string(run.count)});
        // A single pulse has no duration to show; for more, it is the time from the first pulse to
        // the last.
        if (run.count > 1) {
            entry.summary += i18n::filledIn(i18n::translate("Quellar", " (%1 alatt)"),
                                            {timeText(run.last - item.time)});
        }
        entry.details.push_back(
            i18n::translate("Quellar",
                            "A léptetés a PC-Link vonalakat is mozgatja: PC-Link módban ne "
                            "léptessen!"));
    }
    return entry;
}

}  // namespace quellar::trace
