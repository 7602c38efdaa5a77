#include "core/pclink/cut_warning.h"

#include <chrono>

#include "core/board/messages.h"
#include "core/i18n/language.h"

namespace quellar::pclink {

namespace {

std::string milliseconds(std::chrono::nanoseconds length) {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(length).count());
}

std::string where(const char* pattern, const MessageCut& cut) {
    return i18n::filledIn(i18n::translate("Quellar", pattern),
                          {std::to_string(cut.byte + 1), milliseconds(cut.pause)});
}

}  // namespace

std::optional<OffAgain> offAfterCut(
    const Sent& message, const std::function<Sent(std::span<const std::uint8_t>)>& send) {
    if (message.status != SendStatus::Cut) {
        return std::nullopt;
    }
    const Sent off = send(board::shutdownCommands());
    return OffAgain{.reached = off.status == SendStatus::Sent, .cut = off.cut};
}

std::string cutWarning(MessageKind kind, const MessageCut& cut, const OffAgain& off,
                       std::string_view lineBreak) {
    std::string text =
        where(QUELLAR_TRANSLATE_NOOP("Quellar",
                                     "Az átvitel megszakadt: a(z) %1. bájt közben %2 ms szünet "
                                     "volt, ezért a vezérlő eldobta az üzenetet."),
              cut);
    text += lineBreak;
    text += kind == MessageKind::Upload
                ? i18n::translate("Quellar",
                                  "A feltöltés nem jutott el a vezérlőhöz: indítsa újra a "
                                  "vezérlőt PC-Setup módban, és ismételje meg a feltöltést!")
                : i18n::translate("Quellar", "A parancs nem jutott el a vezérlőhöz.");
    text += lineBreak;
    if (off.cut) {
        text += where(QUELLAR_TRANSLATE_NOOP("Quellar",
                                             "Az utána küldött kikapcsolás is megszakadt (a(z) "
                                             "%1. bájt közben %2 ms szünet): kapcsolja ki a "
                                             "vezérlő tápellátását!"),
                      *off.cut);
    } else if (!off.reached) {
        text += i18n::translate("Quellar",
                                "Az utána küldött kikapcsolás nem jutott el a portra: kapcsolja "
                                "ki a vezérlő tápellátását!");
    } else {
        text += i18n::translate("Quellar", "Mindhárom tengely kikapcsolása utána újra elment.");
    }
    return text;
}

}  // namespace quellar::pclink
