/*
 * Checks what a quoted field can hold and builds lines from fields. A buffer sized by length is
 * filled by write, so both must count the same characters.
 */
#include "data/format/QuotedLines.h"

#include "data/storage/Cp932.h"

#include <algorithm>

namespace QuotedLines {

// With several obstacles, a quote is reported before a line break, and that before a comma.
Obstacle obstacleIn(QStringView text, Reading reading) {
    if (text.contains(u'"')) {
        return Obstacle::Quote;
    }
    if (text.contains(u'\r') || text.contains(u'\n')) {
        return Obstacle::LineBreak;
    }
    if (reading == Reading::SplitAtCommas && text.contains(u',')) {
        return Obstacle::Comma;
    }
    return Obstacle::None;
}

QString unstorableCharacter(QStringView text) {
    const QList<Storage::Cp932::Problem> found = Storage::Cp932::unencodable(text, 1);
    return found.isEmpty() ? QString() : found.first().character;
}

QByteArray endOfLastLine(QByteArrayView tail) {
    if (tail.isEmpty() || tail.endsWith(QByteArrayView(kLineEnd.data(), kLineEnd.size()))) {
        return QByteArray();
    }
    // LF completes the lone CR into one line end; CR LF here would add an empty line.
    return tail.endsWith('\r') ? QByteArray("\n") : QByteArray(kLineEnd.data(), kLineEnd.size());
}

// For the fields ab and c: 2 * 3 + 1 + 3 = 10, as in "ab","c" plus CR LF.
qsizetype length(std::span<const QStringView> fields) {
    // Two quotes a field, a comma between two fields, CR LF.
    qsizetype size = static_cast<qsizetype>(fields.size()) * 3 + 1;
    for (const QStringView field : fields) {
        size += field.size();
    }
    return size;
}

QChar* write(QChar* out, std::span<const QStringView> fields) {
    bool first = true;
    for (const QStringView field : fields) {
        if (!first) {
            *out++ = u',';
        }
        first = false;
        *out++ = u'"';
        out = std::copy(field.begin(), field.end(), out);
        *out++ = u'"';
    }
    return std::copy(kLineEnd.begin(), kLineEnd.end(), out);
}

}  // namespace QuotedLines
