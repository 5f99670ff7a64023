#include "BaseCatalogue.h"

#include "Cp932.h"
#include "DataPath.h"
#include "SafeFile.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace Module1 {
namespace {

bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

// Reads comma-separated fields in which a leading double quote protects commas up
// to the next double quote. Every call consumes at least one character or stops
// at the end, so no input can make it loop.
class FieldReader {
public:
    // lineBound: a quoted field never runs past its line (one record a line).
    FieldReader(QStringView text, bool lineBound) : text_(text), lineBound_(lineBound) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // Skips empty lines, which the program never writes, when standing at a line start.
    void skipBlankLines() {
        while (atLineStart_ && !atEnd() && isLineEnd(text_[pos_])) {
            consumeLineEnd();
        }
    }

    // Reads one field and consumes the comma or line end behind it. A quoted field
    // whose closing quote is missing ends at its line end.
    QString readField() {
        QString field;
        if (!atEnd() && text_[pos_] == u'"') {
            const qsizetype close = text_.indexOf(u'"', pos_ + 1);
            const qsizetype eol = lineEnd(pos_ + 1, close < 0 ? text_.size() : close);
            if (close < 0 || (lineBound_ && eol < close)) {
                field = text_.sliced(pos_ + 1, eol - pos_ - 1).toString();
                pos_ = eol;
            } else {
                field = text_.sliced(pos_ + 1, close - pos_ - 1).toString();
                // Anything between the closing quote and the delimiter is not part of the field.
                pos_ = delimiter(close + 1);
            }
        } else {
            const qsizetype end = delimiter(pos_);
            field = text_.sliced(pos_, end - pos_).toString();
            pos_ = end;
        }
        consumeDelimiter();
        return field;
    }

    // Skips the rest of the current line, including its line end.
    void skipLine() {
        pos_ = lineEnd(pos_);
        consumeLineEnd();
    }

    bool atLineStart() const { return atLineStart_; }

private:
    // The first line end at or after from, looking no further than limit.
    qsizetype lineEnd(qsizetype from, qsizetype limit) const {
        while (from < limit && !isLineEnd(text_[from])) {
            ++from;
        }
        return from;
    }
    qsizetype lineEnd(qsizetype from) const { return lineEnd(from, text_.size()); }

    qsizetype delimiter(qsizetype from) const {
        while (from < text_.size() && text_[from] != u',' && !isLineEnd(text_[from])) {
            ++from;
        }
        return from;
    }

    void consumeDelimiter() {
        if (atEnd()) {
            atLineStart_ = true;
            return;
        }
        if (text_[pos_] == u',') {
            ++pos_;
            atLineStart_ = false;
            return;
        }
        consumeLineEnd();
    }

    void consumeLineEnd() {
        if (!atEnd() && text_[pos_] == u'\r') {
            ++pos_;
        }
        if (!atEnd() && text_[pos_] == u'\n') {
            ++pos_;
        }
        atLineStart_ = true;
    }

    QStringView text_;
    bool lineBound_;
    qsizetype pos_ = 0;
    bool atLineStart_ = true;
};

QString readFailure(const QString& reason) {
    return QStringLiteral("[%1] を読み込めません。\n%2").arg(kBaseFile, reason);
}

// Reads and decodes the catalogue; Missing when DataPath finds no file.
FileRead readCatalogueText(QString* text) {
    const QString path = DataPath(kBaseFile, kFileMode);
    if (path.isEmpty()) {
        return {FileRead::Missing, QString()};
    }
    QByteArray bytes;
    QString reason;
    if (!SafeFile::readAll(path, &bytes, &reason) || !Cp932::decode(bytes, text, &reason)) {
        return {FileRead::Failed, readFailure(reason)};
    }
    return {FileRead::Loaded, QString()};
}

}  // namespace

namespace Catalogue {

bool lessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

std::vector<BaseRecord> parseRegister(QStringView text) {
    std::vector<BaseRecord> records;
    FieldReader reader(text, false);
    reader.skipBlankLines();
    while (!reader.atEnd()) {
        BaseRecord& record = records.emplace_back();
        for (int field = 1; field <= kFieldCount && !reader.atEnd(); ++field) {
            record[field] = reader.readField();
            reader.skipBlankLines();
        }
    }
    return records;
}

Picking parsePicking(QStringView text) {
    // One record per line; the fields of a line are read like the register screen
    // reads them, so an element holding a comma arrives whole and in its place.
    std::vector<BaseRecord> lines;
    FieldReader reader(text, true);
    reader.skipBlankLines();
    while (!reader.atEnd()) {
        BaseRecord& record = lines.emplace_back();
        for (int field = 1; field <= kFieldCount; ++field) {
            record[field] = reader.readField();
            if (reader.atLineStart()) {
                break;
            }
        }
        if (!reader.atLineStart()) {
            reader.skipLine();  // fields after the sixth are ignored
        }
        reader.skipBlankLines();
    }

    std::vector<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&lines](int a, int b) { return lessIgnoringCase(lines[a][1], lines[b][1]); });

    Picking result;
    result.codes.reserve(static_cast<qsizetype>(lines.size()));
    QHash<QString, int> firstPosition;  // FindListIndex's answer for every code, in constant time
    firstPosition.reserve(static_cast<qsizetype>(lines.size()));
    for (int index : order) {
        if (!firstPosition.contains(lines[index][1])) {
            firstPosition.insert(lines[index][1], static_cast<int>(result.codes.size()));
        }
        result.codes.append(lines[index][1]);
    }
    // Each line's fields go to the row of the first entry showing its code, in file
    // order: of two records with one code the later one fills that row and the row
    // of the second, equal entry stays empty.
    result.rows.resize(lines.size() + 1);
    for (BaseRecord& line : lines) {
        const int position = firstPosition.value(line[1]);
        result.rows[static_cast<std::size_t>(position) + 1] = std::move(line);
    }
    return result;
}

bool format(const BaseTable& table, int recordCount, QByteArray* bytes, QString* error) {
    QString text;
    for (int record = 1; record <= recordCount; ++record) {
        for (int field = 1; field <= kFieldCount; ++field) {
            if (field > 1) {
                text += u',';
            }
            text += u'"';
            text += table(field, record);
            text += u'"';
        }
        text += QLatin1String("\r\n");
    }
    return Cp932::encode(text, bytes, error);
}

}  // namespace Catalogue

FileRead LoadBaseCatalogueForRegister(int* recordCount) {
    BaseData.reset();
    *recordCount = 0;
    QString text;
    FileRead read = readCatalogueText(&text);
    if (read.status != FileRead::Loaded) {
        return read;
    }
    std::vector<BaseRecord> records = Catalogue::parseRegister(text);
    BaseData.reset(static_cast<int>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        BaseData.record(static_cast<int>(i) + 1) = std::move(records[i]);
    }
    *recordCount = static_cast<int>(records.size());
    return read;
}

FileRead LoadBaseCatalogueForPicking(QStringList* sortedCodes) {
    sortedCodes->clear();
    QString text;
    FileRead read = readCatalogueText(&text);
    if (read.status != FileRead::Loaded) {
        BaseData.reset();
        return read;
    }
    Catalogue::Picking picking = Catalogue::parsePicking(text);
    BaseData.reset(static_cast<int>(picking.codes.size()));
    for (std::size_t row = 1; row < picking.rows.size(); ++row) {
        BaseData.record(static_cast<int>(row)) = std::move(picking.rows[row]);
    }
    *sortedCodes = std::move(picking.codes);
    return read;
}

bool SaveBaseCatalogue(int recordCount, QString* message) {
    message->clear();
    QByteArray bytes;
    QString reason;
    // Encode first: a character the file cannot hold is refused before anything is asked or written.
    if (!Catalogue::format(BaseData, recordCount, &bytes, &reason)) {
        *message = QStringLiteral("[%1] を保存できません。\n%2").arg(kBaseFile, reason);
        return false;
    }
    const QString path = DataPath(kBaseFile, kFolderMode);
    if (path.isEmpty()) {
        return false;
    }
    if (!SafeFile::replace(path, bytes, &reason)) {
        *message = QStringLiteral("[%1] を保存できません。元のファイルはそのまま残っています。\n%2")
                       .arg(kBaseFile, reason);
        return false;
    }
    return true;
}

int FindListIndex(const QString& text, const QStringList& list) {
    return static_cast<int>(list.indexOf(text));
}

}  // namespace Module1
