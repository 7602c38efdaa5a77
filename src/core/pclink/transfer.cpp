#include "core/pclink/transfer.h"

#include "core/pclink/sent_count.h"
#include "core/timing/memory_lock.h"
#include "core/timing/thread_readying.h"

namespace quellar::pclink {

std::size_t transferWrites(std::size_t byteCount) {
    return byteCount * kWritesPerByte + 1;
}

SendStatus sendOnTimingThread(PcLink& sender, std::span<const std::uint8_t> bytes,
                              const TransferPlan& plan, const TransferWaiting& waiting) {
    // The bits go out on a thread of their own, so that nothing the caller does meanwhile (a
    // repaint, a line on the console) stretches a phase: the board reads a pause of more than a
    // few milliseconds as the end of a message.
    timing::lockInMemory(bytes.data(), bytes.size());
    SentCount sent;
    SendStatus status = SendStatus::Sent;
    auto work = [&] {
        timing::prepareTimingThread(plan.realtime);
        {
            std::unique_lock<std::mutex> held;
            if (plan.portLock != nullptr) {
                held = std::unique_lock(*plan.portLock);
            }
            status = sender.send(bytes, [&sent](std::size_t index) { sent.byteSent(index); });
        }
        if (plan.writing != nullptr) {
            *plan.writing = false;
        }
        sent.finish();
    };
    if (plan.writing != nullptr) {
        *plan.writing = true;
    }
    std::thread timing = plan.startThread ? plan.startThread(work) : std::thread(work);
    port::StallLookout lookout(waiting.watch);
    for (std::size_t shown = 0;;) {
        const SentCount::Seen seen = sent.read();
        for (; shown < seen.bytes; ++shown) {
            if (waiting.afterByte) {
                waiting.afterByte(shown);
            }
        }
        if (const auto outstanding = lookout.look(); outstanding && waiting.stalled) {
            waiting.stalled(*outstanding);
        }
        if (seen.finished) {
            break;
        }
        if (waiting.wait) {
            waiting.wait(kProgressInterval);
        } else {
            std::this_thread::sleep_for(kProgressInterval);
        }
    }
    timing.join();
    return status;
}

}  // namespace quellar::pclink
