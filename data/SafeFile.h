#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Whole-or-nothing file access for the data files. Each function reports a
// failure as false with a reason; none of them shows anything.
namespace SafeFile {

// Reads the whole file. Fails when it cannot be opened or read through.
bool readAll(const QString& path, QByteArray* bytes, QString* error);

// Writes every byte to the device, failing on any short or failed write.
bool writeAll(QIODevice& device, const QByteArray& bytes, QString* error);

// Replaces the file with the bytes. The old file stays untouched unless the new
// one was written whole: the bytes go to a temporary file beside it, which is
// renamed over it only after every write succeeded.
bool replace(const QString& path, const QByteArray& bytes, QString* error);

// Makes sure the folder exists, creating it (not its parents) when it does not.
// Fails when something else stands at its path or it cannot be created.
bool makeFolder(const QString& folder, QString* error);

// Appends the bytes as whole lines: when the file does not end with CR LF (a
// hand-edited file), its last line is ended first so the new line never merges
// into it. On any failure the file is cut back to its old size.
bool appendLine(const QString& path, const QByteArray& line, QString* error);

}  // namespace SafeFile
