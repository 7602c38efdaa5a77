#pragma once

#include <span>
#include <string_view>

// The English texts of the translation file, generated at build time: sorted by context, then
// by source text, each source text once per context.
namespace quellar::i18n {

struct TranslatedText {
    std::string_view context;
    std::string_view source;
    std::string_view translation;
};

std::span<const TranslatedText> englishTexts();

}  // namespace quellar::i18n
