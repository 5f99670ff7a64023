#include "BaseCatalogue.h"

#include "Backup.h"
#include "Cp932.h"
#include "DataPath.h"
#include "SafeFile.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace Module1 {
namespace {

bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

bool isBlank(QStringView line) {
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

// One catalogue line cut into its fields: a field that begins with a double quote
// runs to the next double quote and so may hold commas; anything between that
// closing quote and the next comma is not part of it; an unclosed quote ends at
// the line end. Fields after the sixth are ignored.
struct LineRecord {
    BaseRecord fields;
    int count = 0;  // fields the line really had, at most six
};

LineRecord readLine(QStringView line) {
    LineRecord result;
    qsizetype pos = 0;
    while (result.count < kFieldCount) {
        qsizetype next;  // the comma ending this field, or the line's size
        QStringView field;
        if (pos < line.size() && line[pos] == u'"') {
            const qsizetype close = line.indexOf(u'"', pos + 1);
            if (close < 0) {
                field = line.sliced(pos + 1);
                next = line.size();
            } else {
                field = line.sliced(pos + 1, close - pos - 1);
                next = line.indexOf(u',', close + 1);
            }
        } else {
            next = line.indexOf(u',', pos);
            field = line.sliced(pos, (next < 0 ? line.size() : next) - pos);
        }
        result.fields[static_cast<std::size_t>(++result.count)] = field.toString();
        if (next < 0 || next >= line.size()) {
            break;
        }
        pos = next + 1;
    }
    return result;
}

// Both screens take one record a line, reading its fields as above. A line end
// therefore always ends a record: a hand-edited line without a comma is a code with
// empty elements instead of pulling the next line's fields into its record (which
// would shift every later record and be saved that way), and blank lines, which the
// program never writes, are skipped.
template <typename Visit>
void forEachRecordLine(QStringView text, Visit visit) {
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineEnd(text[end])) {
            ++end;
        }
        const QStringView line = text.sliced(start, end - start);
        if (!isBlank(line)) {
            visit(readLine(line));
        }
        if (end < text.size() && text[end] == u'\r') {
            ++end;
        }
        if (end < text.size() && text[end] == u'\n') {
            ++end;
        }
        start = end;
    }
}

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
    forEachRecordLine(text, [&records](LineRecord&& line) { records.push_back(std::move(line.fields)); });
    return records;
}

Picking parsePicking(QStringView text) {
    // The fields of a line are read like the register screen reads them, so an
    // element holding a comma arrives whole and in its place.
    std::vector<LineRecord> lines;
    forEachRecordLine(text, [&lines](LineRecord&& line) { lines.push_back(std::move(line)); });

    std::vector<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&lines](int a, int b) {
        return lessIgnoringCase(lines[a].fields[1], lines[b].fields[1]);
    });

    Picking result;
    result.codes.reserve(static_cast<qsizetype>(lines.size()));
    QHash<QString, int> firstPosition;  // FindListIndex's answer for every code, in constant time
    firstPosition.reserve(static_cast<qsizetype>(lines.size()));
    for (int index : order) {
        const QString& code = lines[static_cast<std::size_t>(index)].fields[1];
        if (!firstPosition.contains(code)) {
            firstPosition.insert(code, static_cast<int>(result.codes.size()));
        }
        result.codes.append(code);
    }
    // Each line's fields go to the row of the first entry showing its code, in file
    // order: of two records with one code the later one writes over the fields it
    // has, and the row of the second, equal entry stays empty.
    result.rows.resize(lines.size() + 1);
    for (LineRecord& line : lines) {
        BaseRecord& row = result.rows[static_cast<std::size_t>(firstPosition.value(line.fields[1])) + 1];
        for (int field = 1; field <= line.count; ++field) {
            row[static_cast<std::size_t>(field)] = std::move(line.fields[static_cast<std::size_t>(field)]);
        }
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
    // No replacing without a copy of what is replaced.
    if (!Backup::keepCopy(path, &reason)) {
        *message = QStringLiteral("[%1] を保存できません。元のファイルはそのまま残っています。\n%2")
                       .arg(kBaseFile, reason);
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
