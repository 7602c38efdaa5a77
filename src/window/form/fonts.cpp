/*
 * Turns a classic font name into a list of candidate families and makes the sans-serif list the
 * application's default font. The default is set through QApplication, so widgets that name no
 * font of their own start from it.
 */
#include "window/form/fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include "window/form/texts.h"

namespace quellar::window::form {

namespace {

const QString kLiberationSans = QStringLiteral("Liberation Sans");
const QString kLiberationSerif = QStringLiteral("Liberation Serif");

}  // namespace

void askForFormFamily(QFont& font, const QString& formFamily) {
    // The match is exact and case-sensitive. Any other name, an unknown one included, takes the
    // sans-serif list below with that name as its last candidate.
    if (formFamily == QStringLiteral("Times New Roman")) {
        font.setFamilies({kLiberationSerif, QStringLiteral("Tinos"), formFamily});
        font.setStyleHint(QFont::Serif);
    } else {
        font.setFamilies(
            {kLiberationSans, QStringLiteral("Arimo"), QStringLiteral("Arial"), formFamily});
        font.setStyleHint(QFont::SansSerif);
    }
}

bool formFontsInstalled() {
    return QFontDatabase::hasFamily(kLiberationSans) && QFontDatabase::hasFamily(kLiberationSerif);
}

void installFormFonts() {
    QFont standard;
    askForFormFamily(standard, QStringLiteral("MS Sans Serif"));
    // The fractional setter is needed because the integer one cannot hold the quarter point.
    standard.setPointSizeF(8.25);
    QApplication::setFont(standard);
    if (!formFontsInstalled()) {
        qWarning("%s",
                 qUtf8Printable(Texts::tr("A Liberation betűtípusok hiányoznak (Debian-csomag: "
                                          "fonts-liberation), egyes feliratok csonkák lehetnek.")));
    }
}

}  // namespace quellar::window::form
