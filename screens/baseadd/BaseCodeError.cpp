#include "BaseCodeError.h"

#include "Host.h"

namespace BaseCode {
namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

QString colourField(const QString& code) {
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
    // Only ASCII digits: the picking screen reads a code's colour from those alone,
    // so a full-width digit accepted here would paint the base in another colour.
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

}  // namespace BaseCode

bool BaseCodeError(const QString& code, const QStringList& entries, int recNo) {
    double colour = 0.0;
    if (!BaseCode::numericValue(BaseCode::colourField(code), &colour) || colour >= 16.0 || colour < 0.0) {
        Host::MsgBox(QString::fromUtf16(BaseCode::kFormatError), Host::vbOKOnly);
        return true;
    }
    // A search inside the entry texts, not a comparison of codes: a code that occurs
    // within another record's entry is refused too.
    for (qsizetype position = 0; position < entries.size(); ++position) {
        if (position + 1 != recNo && entries[position].contains(code, Qt::CaseSensitive)) {
            Host::MsgBox(QString::fromUtf16(BaseCode::kDuplicate), Host::vbOKOnly);
            return true;
        }
    }
    return false;
}
