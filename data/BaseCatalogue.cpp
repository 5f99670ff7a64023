#include "BaseCatalogue.h"

#include "Backup.h"
#include "Cp932.h"
#include "DataPath.h"
#include "SafeFile.h"

#include <QHash>

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

namespace Module1 {
namespace {

bool isBlank(QStringView line) {
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

// Cuts one catalogue line into the record's fields 1 to 6: a field that begins
// with a double quote runs to the next double quote and so may hold commas;
// anything between that closing quote and the next comma is not part of it; an
// unclosed quote ends at the line end. Fields after the sixth are ignored.
// Returns how many fields the line had, at most six.
int readLine(QStringView line, BaseRecord& record) {
    // A plain scan: fields are short, so one pass beats a search call per delimiter.
    const QChar* p = line.data();
    const QChar* const end = p + line.size();
    int count = 0;
    while (count < kFieldCount) {
        const QChar* first;
        const QChar* last;
        if (p < end && *p == u'"') {
            first = ++p;
            while (p < end && *p != u'"') {
                ++p;
            }
            last = p;
            while (p < end && *p != u',') {
                ++p;
            }
        } else {
            first = p;
            while (p < end && *p != u',') {
                ++p;
            }
            last = p;
        }
        if (last > first) {
            record[static_cast<std::size_t>(count) + 1] = QString(first, last - first);
        }
        ++count;
        if (p >= end) {
            break;
        }
        ++p;  // the comma
    }
    return count;
}

// Both screens take one record a line, reading its fields as above. A line end
// therefore always ends a record: a hand-edited line without a comma is a code with
// empty elements instead of pulling the next line's fields into its record (which
// would shift every later record and be saved that way), and blank lines, which the
// program never writes, are skipped. Calls take(line) for each other line.
template <typename Take>
void forEachRecordLine(QStringView text, Take take) {
    // The next CR and LF at or after the line start, each found once by a fast search.
    qsizetype nextCr = -1;
    qsizetype nextLf = -1;
    qsizetype start = 0;
    while (start < text.size()) {
        if (nextCr != text.size() && nextCr < start) {
            nextCr = text.indexOf(u'\r', start);
            nextCr = nextCr < 0 ? text.size() : nextCr;
        }
        if (nextLf != text.size() && nextLf < start) {
            nextLf = text.indexOf(u'\n', start);
            nextLf = nextLf < 0 ? text.size() : nextLf;
        }
        qsizetype end = std::min(nextCr, nextLf);
        const QStringView line = text.sliced(start, end - start);
        if (!isBlank(line)) {
            take(line);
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

void appendRecords(QStringView text, std::vector<BaseRecord>& records) {
    records.reserve(records.size() + static_cast<std::size_t>(text.count(u'\n')) + 1);
    forEachRecordLine(text, [&records](QStringView line) { readLine(line, records.emplace_back()); });
}

bool hasSurrogate(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

// The codes in lessIgnoringCase's order, equal ones in their given order, and for
// each position whether its code equals the one before ignoring case.
struct SortedCodes {
    std::vector<int> order;            // indexes into the codes
    std::vector<char> sameAsPrevious;  // by sorted position
};

// Comparing ignoring case folds both texts at every comparison, which made sorting
// a large catalogue take most of its loading. Folding each code once into one
// buffer and comparing the folded keys plainly gives the same order, character for
// character, for every text without surrogates (all a code page 932 file can
// hold); other texts take the slow way.
SortedCodes sortIgnoringCase(const std::vector<const QString*>& codes) {
    SortedCodes sorted;
    sorted.order.resize(codes.size());
    std::iota(sorted.order.begin(), sorted.order.end(), 0);
    sorted.sameAsPrevious.assign(codes.size(), 0);
    const bool foldOnce =
        std::none_of(codes.begin(), codes.end(), [](const QString* code) { return hasSurrogate(*code); });
    if (!foldOnce) {
        const auto less = [&codes](int a, int b) {
            return Catalogue::lessIgnoringCase(*codes[std::size_t(a)], *codes[std::size_t(b)]);
        };
        std::stable_sort(sorted.order.begin(), sorted.order.end(), less);
        for (std::size_t i = 1; i < sorted.order.size(); ++i) {
            sorted.sameAsPrevious[i] = !less(sorted.order[i - 1], sorted.order[i]);
        }
        return sorted;
    }
    std::size_t total = 0;
    for (const QString* code : codes) {
        total += static_cast<std::size_t>(code->size());
    }
    std::u16string buffer;
    buffer.reserve(total);
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // offset and length of each key
    spans.reserve(codes.size());
    for (const QString* code : codes) {
        spans.emplace_back(buffer.size(), static_cast<std::size_t>(code->size()));
        for (QChar c : *code) {
            buffer.push_back(static_cast<char16_t>(QChar::toCaseFolded(c.unicode())));
        }
    }
    struct Keyed {
        std::u16string_view key;
        int item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        keyed.push_back(
            {std::u16string_view(buffer).substr(spans[i].first, spans[i].second), static_cast<int>(i)});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        sorted.order[i] = keyed[i].item;
        sorted.sameAsPrevious[i] = i > 0 && keyed[i - 1].key == keyed[i].key;
    }
    return sorted;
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
    appendRecords(text, records);
    return records;
}

Picking parsePicking(QStringView text) {
    // The fields of a line are read like the register screen reads them, so an
    // element holding a comma arrives whole and in its place. lines[0] is row 0;
    // line i of the file (counting the records from 0) is lines[i + 1].
    Picking result;
    std::vector<BaseRecord>& lines = result.rows;
    std::vector<int> fieldCounts;
    lines.reserve(static_cast<std::size_t>(text.count(u'\n')) + 2);
    lines.emplace_back();
    forEachRecordLine(text,
                      [&](QStringView line) { fieldCounts.push_back(readLine(line, lines.emplace_back())); });
    const std::size_t n = fieldCounts.size();

    std::vector<const QString*> codes;
    codes.reserve(n);
    for (std::size_t i = 1; i <= n; ++i) {
        codes.push_back(&lines[i][1]);
    }
    const SortedCodes sorted = sortIgnoringCase(codes);
    codes.clear();

    result.codes.reserve(static_cast<qsizetype>(n));
    for (int index : sorted.order) {
        result.codes.append(lines[static_cast<std::size_t>(index) + 1][1]);
    }

    // FindListIndex's answer for a position is the first entry equal to its code.
    // Equal codes are equal ignoring case too, so they stand in one run of the
    // sorted list; only runs longer than one need a look. Each later line of a code
    // writes the fields it has over the record of the first one (file order is kept
    // within a run) and leaves its own row empty.
    for (std::size_t run = 0; run < n;) {
        std::size_t end = run + 1;
        while (end < n && sorted.sameAsPrevious[end]) {
            ++end;
        }
        if (end - run > 1) {
            QHash<QString, std::size_t> firstLine;
            for (std::size_t position = run; position < end; ++position) {
                const std::size_t line = static_cast<std::size_t>(sorted.order[position]) + 1;
                const QString& code = result.codes[static_cast<qsizetype>(position)];
                const auto found = firstLine.constFind(code);
                if (found == firstLine.cend()) {
                    firstLine.insert(code, line);
                    continue;
                }
                for (int field = 1; field <= fieldCounts[line - 1]; ++field) {
                    lines[*found][static_cast<std::size_t>(field)] =
                        std::move(lines[line][static_cast<std::size_t>(field)]);
                }
                lines[line] = BaseRecord();
            }
        }
        run = end;
    }

    // Put the records in list order in place, following the permutation's cycles:
    // row position + 1 takes the record of line order[position].
    std::vector<char> placed(n, 0);
    for (std::size_t start = 0; start < n; ++start) {
        if (placed[start]) {
            continue;
        }
        BaseRecord carried = std::move(lines[start + 1]);
        std::size_t position = start;
        for (;;) {
            placed[position] = 1;
            const auto from = static_cast<std::size_t>(sorted.order[position]);
            if (from == start) {
                lines[position + 1] = std::move(carried);
                break;
            }
            lines[position + 1] = std::move(lines[from + 1]);
            position = from;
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
    std::vector<BaseRecord> rows(1);  // row 0, then record r is line r
    appendRecords(text, rows);
    *recordCount = static_cast<int>(rows.size()) - 1;
    BaseData.adopt(std::move(rows));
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
    BaseData.adopt(std::move(picking.rows));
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
