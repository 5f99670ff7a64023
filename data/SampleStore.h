#pragma once

#include "data/SampleTable.h"
#include "data/WriteResult.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace Module1 {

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
    QString message;  // with Unreadable: which file and why

    static SampleLookup found(int row) { return {Status::Found, row, QString()}; }
    bool operator==(const SampleLookup&) const = default;
};
inline const SampleLookup kSampleNotFound{SampleLookup::Status::NotFound, 0, QString()};
inline const SampleLookup kNoSampleFile{SampleLookup::Status::NoFile, 0, QString()};

// Loads the table from the sample file when it is absent, or when the file is no
// longer the one the table was read from (another copy of the program, a sync
// service or an editor wrote it since): then it is read again first, as the first
// reading would. Then finds the name.
// kNoSampleFile: the table is absent and there is no sample file.
// Status::Unreadable: the file is there but could not be read or decoded, is too
// large, or is a UTF-8 file the user chose not to convert (readDataFile); the message says which
// file and why, and the table stays absent. Otherwise the first row whose name
// equals the name exactly, or kSampleNotFound when the name is empty or not found.
SampleLookup LoadSampleData(const QString& name);

// Appends a row with the name and the current blend's six codes; the file is not touched.
void AddSampleData(const QString& name);

// Removes a row of the present table; the rows behind it move up.
void DeleteSampleData(int row);

// Appends the line for the name and the current blend's codes to the sample file,
// on the disk when it is Written; otherwise the file is as it was. When the file
// changed since the table was read, the table is read again and the name checked
// against it first: a name another program saved meanwhile is refused (NameTaken,
// nothing written); otherwise the line goes at the file's end as it is now.
WriteResult AppendSampleFile(const QString& name);

// Replaces the sample file with every row of the table whose name differs from the
// name; otherwise the old file stays intact. When the file changed since the table
// was read, the table is read again first, so that every sample another program
// wrote stays; when the name is no longer in the file then, nothing is written
// (SampleGone).
WriteResult RewriteSampleFile(const QString& name);

}  // namespace Module1
