#pragma once

#include "data/SampleTable.h"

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

    static constexpr SampleLookup found(int row) { return {Status::Found, row}; }
    bool operator==(const SampleLookup&) const = default;
};
inline constexpr SampleLookup kSampleNotFound{SampleLookup::Status::NotFound};
inline constexpr SampleLookup kNoSampleFile{SampleLookup::Status::NoFile};
inline constexpr SampleLookup kSampleFileUnreadable{SampleLookup::Status::Unreadable};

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

}  // namespace Module1
