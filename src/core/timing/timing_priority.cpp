#include "core/timing/timing_priority.h"

#include "core/i18n/language.h"

namespace quellar::timing {

TimingPriority raiseTimingPriority(ThreadScheduler& scheduler, RealtimeBroker* broker) {
    if (broker != nullptr) {
        scheduler.capRealtimeRun();
        if (broker->makeThreadRealtime(scheduler.threadId(), kTimingPriority)) {
            return TimingPriority::RealtimeKit;
        }
    }
    if (scheduler.setFifo(kTimingPriority)) {
        return TimingPriority::Fifo;
    }
    return TimingPriority::Normal;
}

std::string timingPriorityText(TimingPriority priority) {
    switch (priority) {
        case TimingPriority::RealtimeKit:
            return i18n::translate("Quellar", "Időzítés: valós idejű prioritás (RealtimeKit)\n");
        case TimingPriority::Fifo:
            return i18n::translate("Quellar", "Időzítés: valós idejű prioritás (SCHED_FIFO)\n");
        case TimingPriority::Normal:
            break;
    }
    return i18n::translate("Quellar",
                           "Időzítés: normál prioritás; terhelt gépen a PC-Link és a léptetés "
                           "késhet. Valós idejű prioritást a RealtimeKit (rtkit csomag) vagy az "
                           "rtprio korlát ad (/etc/security/limits.conf)\n");
}

}  // namespace quellar::timing
