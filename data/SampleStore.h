#pragma once

#include "data/format/SpanTable.h"
#include "data/storage/FileStamp.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace Module1 {

inline constexpr int kSampleCells = 7;
using SampleRow = std::array<QString, kSampleCells>;

// The cells of a sample row: the recipe name, then the codes of slots 1 to 6.
inline constexpr int kRecipeNameCell = 0;
constexpr int slotCodeCell(int slot) {
    return slot;
}

// What LoadSampleData found.
struct SampleLookup {
    enum class Status {
        Found,       // the name is in row `row`, the first with it
        NotFound,    // the name is empty or in no row
        NoFile,      // the table is absent and there is no sample file
        Unreadable,  // the file is there but was not read: see the message
    };
    Status status = Status::NotFound;
    int row = 0;

    static constexpr SampleLookup found(int row) { return {Status::Found, row}; }
    bool operator==(const SampleLookup&) const = default;
};
inline constexpr SampleLookup kSampleNotFound{SampleLookup::Status::NotFound};
inline constexpr SampleLookup kNoSampleFile{SampleLookup::Status::NoFile};
inline constexpr SampleLookup kSampleFileUnreadable{SampleLookup::Status::Unreadable};

// The sample table: absent until the sample file was read with at least one line,
// or a sample was added; then present, with rows counted from 1, until the program
// ends. The rows read are spans of the file's text (SpanTable).
class SampleTable {
  public:
    bool present() const { return present_; }
    int rowCount() const { return cells_.rowCount(); }

    SampleRow row(int number) const;
    QString operator()(int cell, int number) const { return cells_.text(cell, number - 1); }
    // The same text without a copy; valid until the table changes.
    QStringView view(int cell, int number) const { return cells_.view(cell, number - 1); }
    void set(int cell, int number, const QString& text) { cells_.set(cell, number - 1, text); }

    // The first row whose name equals the name exactly, or 0.
    int find(QStringView name) const { return cells_.find(kRecipeNameCell, name) + 1; }

    // Takes the sample file's text (Samples::parse): present from then on when it
    // has at least one line.
    void read(QString text);
    void append(const SampleRow& row);
    void remove(int number) { cells_.removeRow(number - 1); }
    void makeAbsent();  // program start
    // Drops the rows so that the file is read again, as the first reading would.
    void forget();

    // What the rows were read from (and written to since): the table is used for
    // the file again only while the file is still that (FileStamp).
    const Storage::FileStamp& reading() const { return reading_; }
    void setReading(const Storage::FileStamp& stamp) { reading_ = stamp; }

    // Set while the last reading of the sample file failed: a table made present
    // after that (by adding a sample) does not hold the file's samples, so the file
    // must not be rewritten from it.
    bool fileUnreadable() const { return fileUnreadable_; }
    void setFileUnreadable(bool unreadable) { fileUnreadable_ = unreadable; }

  private:
    bool present_ = false;
    bool fileUnreadable_ = false;
    SpanTable<kSampleCells> cells_;
    Storage::FileStamp reading_;
};

// Loads the table from the sample file when it is absent, or when the file is no
// longer the one the table was read from (another copy of the program, a sync
// service or an editor wrote it since): then it is read again first, as the first
// reading would. Then finds the name.
// kNoSampleFile: the table is absent and there is no sample file.
// kSampleFileUnreadable: the file is there but could not be read or decoded, is too
// large, or is a UTF-8 file the user chose not to convert (readDataFile); the message says which
// file and why, and the table stays absent. Otherwise the first row whose name
// equals the name exactly, or kSampleNotFound when the name is empty or not found.
SampleLookup LoadSampleData(const QString& name, QString* message = nullptr);

// Appends a row with the name and the current blend's six codes; the file is not touched.
void AddSampleData(const QString& name);

// Removes a row of the present table; the rows behind it move up.
void DeleteSampleData(int row);

// Why a write of the sample file did not go ahead, besides a failure with a message.
enum class SampleRefusal {
    None,
    NameTaken,   // another program saved a sample of that name after the name was checked
    SampleGone,  // the sample is no longer in the file: another program deleted it
};

// Appends the line for the name and the current blend's codes to the sample file,
// on the disk when it gives true. False when no path was obtained (message empty)
// or writing failed (message set); the file is then as it was. When the file
// changed since the table was read, the table is read again and the name checked
// against it first: a name another program saved meanwhile is refused
// (SampleRefusal::NameTaken, nothing written); otherwise the line goes at the
// file's end as it is now.
bool AppendSampleFile(const QString& name, QString* message = nullptr, SampleRefusal* refusal = nullptr);

// Replaces the sample file with every row of the table whose name differs from the
// name. False when no path was obtained (message empty) or writing failed
// (message set); the old file then stays intact. When the file changed since the
// table was read, the table is read again first, so that every sample another
// program wrote stays; when the name is no longer in the file then, nothing is
// written (SampleRefusal::SampleGone).
bool RewriteSampleFile(const QString& name, QString* message = nullptr, SampleRefusal* refusal = nullptr);

namespace Samples {
// One row a line, split at every comma, every double quote dropped, at most seven
// cells: the rows SampleTable::read makes of the text.
std::vector<SampleRow> parse(QStringView text);
// One line in the file's format, CR LF included.
QString formatLine(const SampleRow& row);
// The file's text: every row of the table but those named `without`.
QString text(const SampleTable& table, QStringView without);
}  // namespace Samples

}  // namespace Module1
