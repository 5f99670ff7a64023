#pragma once

#include "data/Consent.h"
#include "data/SampleTable.h"
#include "data/WriteResult.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Module1 {

class Blend;
class DataFolder;

// What LoadSampleData found.
enum class LookupStatus {
    NotFound,     // the name is empty or in no row
    Found,        // the name is in row `row`, the first with it
    NoFile,       // the table is absent and there is no sample file
    Unreadable,   // the file is there but was not read: see the message (which file and why)
    NeedsAnswer,  // the file is UTF-8: nothing read; ask, and call again with the answer
};
struct SampleLookup : Result<LookupStatus> {
    int row = 0;  // with Found

    static SampleLookup found(int row) { return {{Status::Found, QString(), std::nullopt}, row}; }
    bool operator==(const SampleLookup&) const = default;
};
inline const SampleLookup kSampleNotFound{};
inline const SampleLookup kNoSampleFile{{LookupStatus::NoFile, QString(), std::nullopt}, 0};

// The saved samples: the sample file "VBdata\試作処方.txt" and the sample table
// SampleData read from it, absent until the file is first read with at least one
// line or a sample is saved. Made once by the program's start-up and handed to the
// picking and the recipe screens. A save and a delete change the file and the table
// together, or neither. Every change of the table is told (the saved-sample list
// follows it).
class SampleStore : public QObject {
    Q_OBJECT
  public:
    explicit SampleStore(const DataFolder& folder);
    ~SampleStore() override;

    // Loads the table from the sample file when it is absent, or when the file is no
    // longer the one the table was read from (another copy of the program, a sync
    // service or an editor wrote it since): then it is read again first, as the first
    // reading would. Then finds the name.
    // kNoSampleFile: the table is absent and there is no sample file.
    // Status::Unreadable: the file is there but could not be read or decoded, is too
    // large, or is a UTF-8 file the user chose not to convert; the message says which
    // file and why, and the table stays absent. Status::NeedsAnswer: a UTF-8 file and
    // no answer yet. Otherwise the first row whose name equals the name exactly, or
    // kSampleNotFound when the name is empty or not found.
    SampleLookup LoadSampleData(const QString& name, const Consent& consent = {});

    bool present() const { return table_.present(); }
    int rowCount() const { return table_.rowCount(); }
    // SampleData(cell, row): cell 0 the recipe name, cells 1 to 6 the codes of slots 1 to 6, rows from 1.
    QString SampleData(int cell, int row) const { return table_(cell, row); }
    const SampleTable& table() const { return table_; }
    // The recipe names of rows 1 to n, in row order.
    QStringList names() const;

    // Saves the blend's six codes under the name: the line is appended to the file
    // (AppendSampleFile) and, once it is on the disk, the row to the table
    // (AddSampleData); otherwise neither changes. The name is the caller's to check
    // (the recipe screen's CheckRecipeName) against the table. A file never read is
    // read first and the name checked here; one that another program wrote since
    // it was read is found changed in the moment of writing, read again and the
    // name checked anew: a name saved meanwhile is refused (NameTaken, nothing
    // written).
    WriteResult save(const QString& name, const Blend& blend, const Consent& consent = {});

    // Deletes the sample: the file is rewritten without every row of that name
    // (RewriteSampleFile) and, once it is on the disk, every row of the name leaves
    // the table (DeleteSampleData), as from the file; otherwise neither changes. When the file
    // changed since the table was read, the table is read again first, so that every
    // sample another program wrote stays; when the name is no longer in the file
    // then, nothing is written (SampleGone).
    WriteResult remove(const QString& name, const Consent& consent = {});

  signals:
    // Around a reading of the file into the table, or the table dropped to be read again.
    void tableAboutToChange();
    void tableChanged();
    void rowAboutToBeAdded(int row);
    void rowAdded(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);

  private:
    // What the table was read from; storage's own type, kept out of this header.
    struct Reading;
    // Whether the table still holds what the sample file holds.
    enum class Holds {
        Yes,          // the file is still the one the table was read from (or last written to)
        No,           // it is not, or nothing was read yet
        CannotTell,   // something that cannot be read stands in the file's place (a folder); the write tells
        Unreachable,  // the file is there but out of reach: the message says so
    };
    using TableHolds = Result<Holds>;

    WriteResult AppendSampleFile(const QString& name, const Blend& blend, const Consent& consent);
    void AddSampleData(const QString& name, const Blend& blend);
    WriteResult RewriteSampleFile(const QString& name, const Consent& consent);
    void DeleteSampleData(int row);
    TableHolds tableHoldsTheFile();
    // The table read from the text, or dropped; each told.
    void readTable(QString text);
    void forgetTable();

    const DataFolder& folder_;
    SampleTable table_;
    std::unique_ptr<Reading> reading_;
};

}  // namespace Module1
