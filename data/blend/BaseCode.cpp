#include "data/blend/BaseCode.h"

#include "data/blend/Palette.h"

#include <QList>

namespace Module1 {
namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Only ASCII digits, in both readings: a full-width digit accepted at registration
// would paint the base in another colour on display.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

QString registerColourField(const QString& code) {
    // Characters 5 and 6 as the user counts them: a character outside the basic
    // plane is one character, not two UTF-16 units.
    const QList<uint> characters = code.toUcs4();
    QString field;
    for (qsizetype i = 4; i < 6 && i < characters.size(); ++i) {
        const char32_t character = characters[i];
        field += QString::fromUcs4(&character, 1);
    }
    return field;
}

bool numericValue(const QString& text, double* value) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    double sign = 1.0;
    if (begin < end && (text[begin] == u'+' || text[begin] == u'-')) {
        sign = text[begin] == u'-' ? -1.0 : 1.0;
        ++begin;
    }
    double whole = 0.0;
    double fraction = 0.0;
    double scale = 1.0;
    bool point = false;
    bool digit = false;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text[i];
        if (c == u'.' && !point) {
            point = true;
        } else if (isDigit(c)) {
            digit = true;
            const int d = c.unicode() - u'0';
            if (point) {
                scale /= 10.0;
                fraction += d * scale;
            } else {
                whole = whole * 10.0 + d;
            }
        } else {
            return false;
        }
    }
    if (!digit) {
        return false;
    }
    *value = sign * (whole + fraction);
    return true;
}

bool hasRegisterColour(const QString& code) {
    double colour = 0.0;
    return numericValue(registerColourField(code), &colour) && colour >= 0.0 && colour < kPaletteSize;
}

int ColorIndexOf(const QString& code) {
    const QStringView field = QStringView(code).right(4).left(2);
    qsizetype i = 0;
    while (i < field.size() && isBlank(field[i])) {
        ++i;
    }
    int sign = 1;
    if (i < field.size() && (field[i] == u'+' || field[i] == u'-')) {
        sign = field[i] == u'-' ? -1 : 1;
        ++i;
    }
    const auto digitAt = [&field](qsizetype at) { return at < field.size() && isDigit(field[at]); };
    int value = 0;
    while (digitAt(i)) {
        value = value * 10 + (field[i].unicode() - u'0');
        ++i;
    }
    // Registration accepts a decimal point in the colour field ("9." is 9, ".5" is
    // 0.5), so the number goes on past one; the index is the nearest integer, a
    // half going to the even one. The field has two characters, so at most one
    // digit can follow the point.
    if (i < field.size() && field[i] == u'.' && digitAt(i + 1)) {
        const int tenths = field[i + 1].unicode() - u'0';
        if (tenths > 5 || (tenths == 5 && value % 2 == 1)) {
            ++value;
        }
    }
    return sign * value;
}

int slotColourOf(const QString& code) {
    const int index = ColorIndexOf(code);
    return index >= 0 && index < kPaletteSize ? index : 0;
}

}  // namespace Module1
