#include "core/trace/message_marks.h"

#include <algorithm>
#include <iterator>
#include <variant>

#include "core/trace/decoder.h"

namespace quellar::trace {

namespace {

// A message's first and last write, as indexes into all the writes.
struct Span {
    std::size_t first;
    std::size_t last;
    std::chrono::nanoseconds lastEdge;
};

std::vector<Span> messageSpans(std::span<const port::PortWrite> writes, std::uint32_t dataAddress,
                               const board::PinMap& pins) {
    std::vector<std::chrono::nanoseconds> times;  // of the writes to the data register
    std::vector<std::size_t> indexes;             // and where they are among all the writes
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (writes[i].address == dataAddress) {
            times.push_back(writes[i].time);
            indexes.push_back(i);
        }
    }
    std::vector<Span> spans;
    for (const Message& message : decodeTrace(writes, dataAddress, pins).messages) {
        if (std::holds_alternative<FragmentMessage>(message.content)) {
            continue;
        }
        // The write before the first clock edge set the data line for the first bit; the one
        // after the last edge dropped the clock again.
        const auto edge = std::lower_bound(times.begin(), times.end(), message.time);
        const auto after = std::upper_bound(times.begin(), times.end(), message.end);
        const std::size_t first = indexes[static_cast<std::size_t>(
            std::distance(times.begin(), edge == times.begin() ? edge : std::prev(edge)))];
        const std::size_t last = indexes[static_cast<std::size_t>(
            std::distance(times.begin(), after == times.end() ? std::prev(after) : after))];
        // Messages sent in one go, as the board reads them, share the span: nothing else was
        // written between them and no pause parted them.
        if (!spans.empty() && first == spans.back().last + 1 &&
            message.time - spans.back().lastEdge <= kBytePause) {
            spans.back().last = last;
            spans.back().lastEdge = message.end;
        } else {
            spans.push_back({first, last, message.end});
        }
    }
    return spans;
}

}  // namespace

std::vector<port::PortWrite> withMessageMarks(std::span<const port::PortWrite> writes,
                                              std::uint32_t dataAddress,
                                              const board::PinMap& pins) {
    const std::vector<Span> spans = messageSpans(writes, dataAddress, pins);
    // For each write, whether a message starts before it or ends after it.
    std::vector<bool> starts(writes.size(), false);
    std::vector<bool> ends(writes.size(), false);
    for (const Span& span : spans) {
        starts[span.first] = true;
        ends[span.last] = true;
    }
    std::vector<port::PortWrite> marked;
    marked.reserve(writes.size() + kMarksPerMessage * spans.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (starts[i]) {
            marked.push_back(messageMark(true, writes[i].time));
        }
        marked.push_back(writes[i]);
        if (ends[i]) {
            marked.push_back(messageMark(false, writes[i].time));
        }
    }
    return marked;
}

}  // namespace quellar::trace
