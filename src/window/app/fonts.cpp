/*
 * Gives Qt fallback families, tried in list order when a named font is not installed, then sets
 * the application's default font, which fontOf() keeps for widgets whose Look names no family or
 * size.
 */
#include "app/fonts.h"

#include <QApplication>
#include <QFont>

namespace quellar::window {

void installFormFonts() {
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                           QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                QStringLiteral("DejaVu Serif")});
    QFont standard(QStringLiteral("MS Sans Serif"));
    standard.setPointSizeF(8.25);
    QApplication::setFont(standard);
}

}  // namespace quellar::window
