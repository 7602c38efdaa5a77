/*
 * Checks that fileErrorMessage sets the number of a FailureCode, such as 380, behind a fixed text,
 * compared character for character.
 */
#include "core/setupfile/failure.h"

#include <gtest/gtest.h>

namespace quellar::setupfile {
namespace {

TEST(Failure, MessageCarriesTheCodeInDecimal) {
    EXPECT_EQ(fileErrorMessage(FailureCode::ValueRefused),
              "Eror in File funktions ! Error Code: 380");
    EXPECT_EQ(fileErrorMessage(FailureCode::NumberTooLarge),
              "Eror in File funktions ! Error Code: 6");
}

}  // namespace
}  // namespace quellar::setupfile
