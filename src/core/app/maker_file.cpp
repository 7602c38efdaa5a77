#include "core/app/maker_file.h"

#include "core/app/ini_text.h"
#include "core/app/utf8_text.h"
#include "core/text/text_pieces.h"

namespace quellar::app {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A label shows one line: control characters become blanks, and the blanks around go.
std::string oneLine(std::string text) {
    for (char& c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F) {
            c = ' ';
        }
    }
    return std::string(text::trimmed(text, " "));
}

}  // namespace

MakerReading readMakerFile(std::string_view fileBytes) {
    if (fileBytes.size() > kMaxMakerFileBytes) {
        return {{}, MakerFileFault::TooLarge};
    }
    if (!isUtf8(fileBytes)) {
        return {{}, MakerFileFault::NotUtf8};
    }
    if (fileBytes.starts_with(kByteOrderMark)) {
        fileBytes.remove_prefix(kByteOrderMark.size());
    }
    const IniDocument file = IniDocument::parse(fileBytes);
    const auto valueOf = [&](std::string_view key) {
        return oneLine(file.value(kMakerSection, key).value_or(std::string()));
    };
    return {{valueOf(kMakerNameKey), valueOf(kMakerAddressKey)}, std::nullopt};
}

std::string makerFileFaultMessage(MakerFileFault fault, std::string_view path) {
    std::string_view pattern;
    switch (fault) {
        case MakerFileFault::TooLarge:
            pattern = QUELLAR_TRANSLATE_NOOP(
                "Quellar", "%1: a fájl nagyobb 64 KiB-nál, ezért a gyártó címe nem látszik.");
            break;
        case MakerFileFault::NotUtf8:
            pattern = QUELLAR_TRANSLATE_NOOP(
                "Quellar", "%1: a fájl nem UTF-8 szöveg, ezért a gyártó címe nem látszik.");
            break;
        case MakerFileFault::Unreadable:
            pattern = QUELLAR_TRANSLATE_NOOP(
                "Quellar", "%1: a fájl nem olvasható, ezért a gyártó címe nem látszik.");
            break;
    }
    return i18n::filledIn(i18n::translate("Quellar", pattern), {std::string(path)});
}

}  // namespace quellar::app
