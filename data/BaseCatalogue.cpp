#include "BaseCatalogue.h"

#include "DataFileWriter.h"
#include "DataPath.h"
#include "Messages.h"
#include "QuotedLines.h"
#include "storage/Cp932.h"
#include "storage/FileStamp.h"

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

bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

// Both screens take one record a line. A line end therefore always ends a record:
// a hand-edited line without a comma is a code with empty elements instead of
// pulling the next line's fields into its record (which would shift every later
// record and be saved that way), and blank lines, which the program never writes,
// are skipped. A line ends at CR LF, or at a CR or LF on its own.
//
// Each line's fields 1 to 6 become spans of the text: a field that begins with a
// double quote runs to the next double quote and so may hold commas; anything
// between that closing quote and the next comma is not part of it; an unclosed
// quote ends at the line end. Fields after the sixth are ignored.
//
// Calls take(record, field count) for every line that is not blank. One scan finds
// the fields and the line ends together: the text is read once.
template <typename Take>
void forEachRecord(QStringView text, Take take) {
    const QChar* const begin = text.data();
    const QChar* const end = begin + text.size();
    const QChar* p = begin;
    while (p < end) {
        const QChar* const lineStart = p;
        BaseTable::Row record{};
        int count = 0;
        for (;;) {
            const QChar* first;
            const QChar* last;
            if (p < end && *p == u'"') {
                first = ++p;
                while (p < end && *p != u'"' && !isLineEnd(*p)) {
                    ++p;
                }
                last = p;
                while (p < end && *p != u',' && !isLineEnd(*p)) {
                    ++p;
                }
            } else {
                first = p;
                while (p < end && *p != u',' && !isLineEnd(*p)) {
                    ++p;
                }
                last = p;
            }
            if (count < kFieldCount && last > first) {
                record[static_cast<std::size_t>(count) + 1] = {static_cast<qint32>(first - begin),
                                                               static_cast<qint32>(last - first)};
            }
            ++count;
            if (p >= end || isLineEnd(*p)) {
                break;
            }
            ++p;  // the comma
        }
        const QChar* const lineEnd = p;
        if (p < end && *p == u'\r') {
            ++p;
        }
        if (p < end && *p == u'\n') {
            ++p;
        }
        if (!isBlank(QStringView(lineStart, lineEnd))) {
            take(record, std::min(count, kFieldCount));
        }
    }
}

// The register screen's records in file order, rows[0] being row 0.
std::vector<BaseTable::Row> registerRows(QStringView text) {
    std::vector<BaseTable::Row> rows(1);
    forEachRecord(text, [&rows](const BaseTable::Row& record, int) { rows.push_back(record); });
    return rows;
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
    // The first eight folded characters as two numbers decide most comparisons
    // (a whole base code) without touching the keys; an index breaks ties, so the
    // order is stable without a stable sort's merging.
    struct Keyed {
        quint64 high;
        quint64 low;
        std::u16string_view key;
        int item;
    };
    const auto pack = [](std::u16string_view key, std::size_t from) {
        quint64 packed = 0;
        for (std::size_t c = from; c < from + 4; ++c) {
            packed = packed << 16 | (c < key.size() ? key[c] : 0u);
        }
        return packed;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::u16string_view key = std::u16string_view(buffer).substr(spans[i].first, spans[i].second);
        keyed.push_back({pack(key, 0), pack(key, 4), key, static_cast<int>(i)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.high != b.high) {
            return a.high < b.high;
        }
        if (a.low != b.low) {
            return a.low < b.low;
        }
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.item < b.item;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        sorted.order[i] = keyed[i].item;
        sorted.sameAsPrevious[i] = i > 0 && keyed[i - 1].key == keyed[i].key;
    }
    return sorted;
}

// The picking screen's records: the codes sorted for the list (equal ones in file
// order) and the rows in list order, rows[0] being row 0. The fields of a line are
// read like the register screen reads them, so an element holding a comma arrives
// whole and in its place.
std::vector<BaseTable::Row> pickingRows(QStringView text, QStringList* sortedCodes) {
    // lines[0] is row 0; line i of the file (counting the records from 0) is lines[i + 1].
    std::vector<BaseTable::Row> lines(1);
    std::vector<int> fieldCounts;
    forEachRecord(text, [&](const BaseTable::Row& record, int count) {
        lines.push_back(record);
        fieldCounts.push_back(count);
    });
    const std::size_t n = fieldCounts.size();

    // The list needs a string per code anyway; the sort reads the same strings.
    std::vector<QString> fileCodes;
    fileCodes.reserve(n);
    for (std::size_t i = 1; i <= n; ++i) {
        fileCodes.push_back(text.sliced(lines[i][1].offset, lines[i][1].length).toString());
    }
    std::vector<const QString*> codes;
    codes.reserve(n);
    for (const QString& code : fileCodes) {
        codes.push_back(&code);
    }
    const SortedCodes sorted = sortIgnoringCase(codes);
    codes.clear();

    QStringList& result = *sortedCodes;
    result.clear();
    result.reserve(static_cast<qsizetype>(n));
    for (int index : sorted.order) {
        result.append(fileCodes[static_cast<std::size_t>(index)]);
    }
    fileCodes.clear();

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
                const QString& code = result[static_cast<qsizetype>(position)];
                const auto found = firstLine.constFind(code);
                if (found == firstLine.cend()) {
                    firstLine.insert(code, line);
                    continue;
                }
                for (int field = 1; field <= fieldCounts[line - 1]; ++field) {
                    lines[*found][static_cast<std::size_t>(field)] =
                        lines[line][static_cast<std::size_t>(field)];
                }
                lines[line] = BaseTable::Row{};
            }
        }
        run = end;
    }

    // Row position + 1 takes the record of line order[position].
    std::vector<BaseTable::Row> rows;
    rows.reserve(n + 1);
    rows.emplace_back();
    for (int index : sorted.order) {
        rows.push_back(lines[static_cast<std::size_t>(index) + 1]);
    }
    return rows;
}

// Where the catalogue is: Loaded with its path, Missing when DataPath finds no
// file, Failed when it cannot be reached. Only then is the old table let go: a
// catalogue out of reach leaves everything in memory as it was.
FileRead locateCatalogue(QString* path) {
    QString unreachable;
    *path = DataPath(kBaseFile, kFileMode, &unreachable);
    if (!unreachable.isEmpty()) {
        return {FileRead::Failed, unreachable};
    }
    return {path->isEmpty() ? FileRead::Missing : FileRead::Loaded, QString()};
}

// Reads and decodes the catalogue found at path; Missing when it is empty.
FileRead readCatalogueText(const QString& path, QString* text) {
    BaseDataSource.changedTo = FileStamp();
    if (path.isEmpty()) {
        BaseDataSource.read = FileStamp::absent();
        return {FileRead::Missing, QString()};
    }
    FileRead read = readDataFile(kBaseFile, path, text);
    BaseDataSource.read = read.stamp;
    if (read.status == FileRead::Loaded && text->size() > BaseTable::kMaxTextLength) {
        text->clear();
        BaseDataSource.read = FileStamp();
        return {FileRead::Failed, Messages::cannotRead(kBaseFile, Messages::tooLarge())};
    }
    return read;
}

void reportChanged(QString* message, bool* changed) {
    if (changed) {
        *changed = true;
    } else {
        *message = Messages::changedMeanwhile(kBaseFile, Messages::Action::Save);
    }
}

}  // namespace

namespace Catalogue {

bool lessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

std::vector<BaseRecord> parseRegister(QStringView text) {
    BaseTable table;
    table.adopt(text.toString(), registerRows(text));
    std::vector<BaseRecord> records = table.records();
    records.erase(records.begin());
    return records;
}

Picking parsePicking(QStringView text) {
    Picking result;
    BaseTable table;
    table.adopt(text.toString(), pickingRows(text, &result.codes));
    result.rows = table.records();
    return result;
}

QString text(const BaseTable& table, int recordCount) {
    return QuotedLines::lines<kFieldCount>(recordCount, [&table](int record, auto& fields) {
        for (int field = 1; field <= kFieldCount; ++field) {
            fields[static_cast<std::size_t>(field) - 1] = table.view(field, record);
        }
        return true;
    });
}

bool format(const BaseTable& table, int recordCount, QByteArray* bytes) {
    return Cp932::encode(text(table, recordCount), bytes);
}

}  // namespace Catalogue

FileRead LoadBaseCatalogueForRegister(int* recordCount) {
    *recordCount = 0;
    QString path;
    if (FileRead located = locateCatalogue(&path); located.status == FileRead::Failed) {
        return located;
    }
    BaseData.reset();
    QString text;
    FileRead read = readCatalogueText(path, &text);
    if (read.status != FileRead::Loaded) {
        return read;
    }
    std::vector<BaseTable::Row> rows = registerRows(text);
    *recordCount = static_cast<int>(rows.size()) - 1;
    BaseData.adopt(std::move(text), std::move(rows));
    return read;
}

FileRead LoadBaseCatalogueForPicking(QStringList* sortedCodes) {
    sortedCodes->clear();
    QString path;
    if (FileRead located = locateCatalogue(&path); located.status == FileRead::Failed) {
        return located;
    }
    // The previous table goes first, so the two are never in memory together.
    BaseData.reset();
    QString text;
    FileRead read = readCatalogueText(path, &text);
    if (read.status != FileRead::Loaded) {
        return read;
    }
    std::vector<BaseTable::Row> rows = pickingRows(text, sortedCodes);
    BaseData.adopt(std::move(text), std::move(rows));
    return read;
}

bool SaveBaseCatalogue(int recordCount, QString* message, OtherChanges others, bool* changed) {
    message->clear();
    if (changed) {
        *changed = false;
    }
    // The file must still be what the screen read, or the version the user agreed to replace.
    FileStamp expected = others == OtherChanges::Replace && BaseDataSource.changedTo.isKnown()
                             ? BaseDataSource.changedTo
                             : BaseDataSource.read;
    // A first look before anything is asked or written: a catalogue deleted meanwhile
    // is no conflict (nothing of anyone's is lost by saving); a folder in its place
    // is left to the write, which names the obstacle; one out of reach is told.
    if (expected.isKnown()) {
        FileStamp now;
        FileSystem::Failure failure;
        switch (expected.compare(DataFullPath(kBaseFile), &now, &failure)) {
            case FileStamp::Match::Same:
                expected = now;
                break;
            case FileStamp::Match::Gone:
                expected = FileStamp::absent();
                break;
            case FileStamp::Match::Changed:
                BaseDataSource.changedTo = now;
                reportChanged(message, changed);
                return false;
            case FileStamp::Match::Failed:
                if (FileSystem::outOfReach(failure)) {
                    *message = Messages::unreachable(kBaseFile, failure);
                    return false;
                }
                break;
        }
    }
    const DataFileWriter::Written written = DataFileWriter::write(
        kBaseFile, Catalogue::text(BaseData, recordCount), Messages::Action::Save, &expected, message);
    if (written == DataFileWriter::Written::Yes) {
        // The table is what the file holds now.
        BaseDataSource = {expected, FileStamp()};
        return true;
    }
    if (written != DataFileWriter::Written::Changed) {
        return false;
    }
    // Saved by another program in the moment of writing: asked about like the rest.
    FileSystem::Failure ignored;
    expected.compare(DataFullPath(kBaseFile), &BaseDataSource.changedTo, &ignored);
    reportChanged(message, changed);
    return false;
}

int FindListIndex(const QString& text, const QStringList& list) {
    return static_cast<int>(list.indexOf(text));
}

}  // namespace Module1
