#pragma once

#include <QByteArray>
#include <QString>

// Another program writing a data file the program has read (a second copy, a
// spreadsheet, an editor, a sync service): a real process of its own
// (other_writer), so that what the program sees is what the system shows it. Each
// fails the test when the other program fails: use through CHECKED.
namespace OtherProgram {

// Adds the bytes at the file's end.
void append(const QString& path, const QByteArray& bytes);
// A new file beside it renamed over it, as a spreadsheet or a sync service saves.
void replace(const QString& path, const QByteArray& bytes);
// The same file emptied and written again, as an editor that saves in place does.
void rewrite(const QString& path, const QByteArray& bytes);
// Rewritten in place with its modification time put back exactly.
void rewriteKeepingTime(const QString& path, const QByteArray& bytes);
// A new modification time, the bytes as they were.
void touch(const QString& path);
void remove(const QString& path);

}  // namespace OtherProgram
