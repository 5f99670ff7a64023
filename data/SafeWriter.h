#pragma once

#include "data/WriteResult.h"

#include <QByteArray>
#include <QString>

namespace Storage {
class Disk;
}

namespace Module1 {

// Writes a file the user names (the checklist as a PDF) the way the data files are
// written: a new file beside it, synced, put in its place, the folder synced, so
// it is whole or not there; through the disk of the program's objects.
class SafeWriter {
  public:
    explicit SafeWriter(Storage::Disk& disk) : disk_(disk) {}

    // Written, or Failed with the path and the cause in the user's words.
    WriteResult write(const QString& path, const QByteArray& bytes) const;

  private:
    Storage::Disk& disk_;
};

}  // namespace Module1
