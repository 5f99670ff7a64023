#include "app/desktop/Fonts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace Desktop {
namespace {

// Windows installs without the Japanese fonts (and Wine) lack the Gothic the
// screens ask for, and Qt on Windows finds no other Japanese font by itself: the
// program ships IPA P Gothic, which has its metrics, in "fonts" beside it, and
// registers it only where the real font is missing.
void addShippedGothic() {
#if defined(Q_OS_WIN)
    if (!QFontDatabase::hasFamily(QString::fromUtf8(kScreenFontFamily)) &&
        !QFontDatabase::hasFamily(QStringLiteral("MS PGothic"))) {
        QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/fonts/ipagp.ttf"));
    }
#endif
}

}  // namespace

void installFonts() {
    addShippedGothic();
    // The screens ask for the Windows Japanese Gothic by its Japanese names (the
    // printout by one with an ideographic space). IPA P Gothic has the same
    // metrics; any installed Japanese Gothic will do after it.
    QStringList substitutes = {QStringLiteral("IPAPGothic"),   QStringLiteral("IPA Pゴシック"),
                               QStringLiteral("IPAGothic"),    QStringLiteral("Noto Sans CJK JP"),
                               QStringLiteral("Noto Sans JP"), QStringLiteral("VL PGothic"),
                               QStringLiteral("TakaoPGothic"), QStringLiteral("Droid Sans Japanese")};
#if defined(Q_OS_WIN)
    // Windows outside Japan knows the real font by its English name only.
    substitutes.prepend(QStringLiteral("MS PGothic"));
#endif
    QFont::insertSubstitutions(QString::fromUtf8(kScreenFontFamily), substitutes);
    QFont::insertSubstitutions(QString::fromUtf8(kPrintFontFamily), substitutes);
    QApplication::setFont(gothic(9, false));
}

QFont gothic(double points, bool bold) {
    QFont font(QString::fromUtf8(kScreenFontFamily));
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

QFont fittingFont(QFont font, const QString& text, int width) {
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > width) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

}  // namespace Desktop
