// The error output's own line for the lines it dropped, in both languages.
#include "core/app/error_output.h"

#include <gtest/gtest.h>

#include "core/i18n/language.h"

namespace quellar::app {
namespace {

TEST(ErrorOutput, TheDroppedLinesNoticeCountsInTheCurrentLanguage) {
    const std::string hungarian = droppedErrorLinesNotice(17);
    i18n::setLanguage(i18n::Language::English);
    const std::string english = droppedErrorLinesNotice(17);
    i18n::setLanguage(i18n::Language::Hungarian);
    EXPECT_EQ(hungarian, "A hibakimenet egy ideig nem fogadott sorokat: 17 sor kimaradt.");
    EXPECT_EQ(english, "The error output took no lines for a while: 17 lines were left out.");
}

}  // namespace
}  // namespace quellar::app
