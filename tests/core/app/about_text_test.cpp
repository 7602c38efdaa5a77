/*
 * Pins the about text word for word: the version line alone, then the same line as the second of
 * four, joined by CR LF with none after the last.
 */
#include "core/app/about_text.h"

#include <gtest/gtest.h>

namespace quellar::app {
namespace {

TEST(AboutText, VersionLineKeepsTheLeadingBlankOfEveryPart) {
    EXPECT_EQ(aboutVersionLine(), "Verzió:  2 . 2 . 0");
}

TEST(AboutText, FourLinesJoinedByCrLf) {
    EXPECT_EQ(aboutText(),
              "Tamax1 CNC Vezérlő, Quellar program, integrált bújtatott soros adatátvitellel.\r\n"
              "Verzió:  2 . 2 . 0\r\n"
              "Készítette: a Quellar fejlesztői, 2026.\r\n"
              "A kapcsolási rajzért és a részletekért kérem látogassa meg weblapomat.");
}

}  // namespace
}  // namespace quellar::app
