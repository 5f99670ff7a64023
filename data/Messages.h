#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The storage layer's failures, which these texts put into words, are only named
// here: a header the screens include brings in nothing of data/storage/.
namespace Storage {
namespace FileSystem {
struct Failure;
}
namespace SafeFile {
struct WriteError;
}
namespace Cp932 {
struct Problem;
}
}  // namespace Storage

// Every text of reading and writing the data files, in one place, so that a
// message is changed with one edit. Files are named as the user knows them
// ("VBdata\ベース情報.txt"); each failure says what happened in plain words, what
// was kept, and gives the system's own words on a last detail line.
namespace Messages {

// The data folder was to be made and could not be.
QString cannotCreateFolder(const Storage::FileSystem::Failure& failure);

// A data file or the data folder (named as the user knows it) that is there but
// cannot be reached: a disk pulled out, a lost network folder, no access.
QString unreachable(const QString& name, const Storage::FileSystem::Failure& failure);

// Reading: the file (as the user knows it) and why it could not be read.
QString cannotRead(const QString& file, const QString& why);
QString cannotRead(const QString& file, const Storage::FileSystem::Failure& failure);
QString tooLarge();

// What a text and code page 932 disagree on: a line that does not decode, a
// character that cannot be stored.
QString cp932(const Storage::Cp932::Problem& problem);
// A character as the messages name it: “♥” (U+2665).
QString describeCharacter(QStringView character);

// What a write was doing, for the sentence that names the file.
enum class Action { Save, Append, Rewrite, Convert };
// A write that failed at one of its steps.
QString writeFailed(const QString& file, Action action, const Storage::SafeFile::WriteError& error);
// A write refused before anything was written.
QString refused(const QString& file, Action action, const QString& why);
QString samplesNotKnown();
// A catalogue saved without the register screen's reading of it.
QString notRead();
// Another program wrote the file after it was read, and the write would have lost that.
QString changedMeanwhile(const QString& file, Action action);
QString appendToUtf8();

// A data file saved by another editor in UTF-8 (the screens ask whether to convert it).
QString utf8Declined(const QString& file);
QString utf8Broken(const QString& file, qsizetype line);
QString utf8Unstorable(const QString& file, const QStringList& characters);
// One character that cannot be converted, and the line it stands on.
QString characterOnLine(QStringView character, qsizetype line);

// The cause of a failed write in plain words, then the detail line (for a file the
// data layer does not name itself, such as a saved PDF).
QString writeCause(const Storage::SafeFile::WriteError& error);

}  // namespace Messages
