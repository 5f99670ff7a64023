#pragma once

#include "data/storage/ContentHash.h"
#include "data/storage/FileSystem.h"

#include <QByteArrayView>
#include <QString>

namespace Storage {

class Disk;

// What identifies one reading of a data file: which file it was (its id), its size
// and times, and a hash of the bytes read. A table read from a file keeps its
// stamp, and before the table is used for the file again the file is compared with
// it, so a table is never written back over a file that another program (a second
// copy, a spreadsheet, a sync service) has written since.
//
// The file's id, size and times decide at the cost of one look at the file. The
// bytes decide where those cannot: when they differ (a file saved again with the
// same contents is no change), and when the reading was taken within one tick of
// the file system's clock after the file's last change (FAT keeps times to two
// seconds, some network folders to one; a write in the same tick could keep every
// time as it was). Such a reading is compared by its bytes once; a later look
// that finds the same bytes is then settled.
class FileStamp {
  public:
    // No reading: nothing to compare with. A write given such a stamp checks nothing.
    FileStamp() = default;
    // The file was looked for and was not there.
    static FileStamp absent();
    // A reading of the bytes, with what the system said of the file once they were read.
    static FileStamp reading(const FileSystem::FileStat& stat, QByteArrayView bytes);
    // The same file after this program appended the bytes to it, as stat says it is now.
    FileStamp appended(const FileSystem::FileStat& stat, QByteArrayView bytes) const;

    bool isKnown() const { return known_; }
    bool fileExists() const { return stat_.exists; }
    // Whether a comparison reads the file's bytes even when its id, size and times are as read.
    bool comparesBytes() const { return needsBytes_; }

    enum class Match {
        Same,     // the file is there as it was read, or still absent
        Changed,  // another file, other bytes, or a file where there was none
        Gone,     // the file read is no longer there
        Failed,   // the file could not be looked at or read (the failure says why)
    };
    // Compares the file at path with this reading. *now (when given) becomes the
    // reading of the file as it is now: for Same a settled copy of this one, for
    // Changed the new file's (its bytes are read to tell).
    Match compare(Disk& disk, const QString& path, FileStamp* now, FileSystem::Failure* failure) const;
    // The same for a file this program holds open, read through its handle.
    Match compare(Disk& disk, FileSystem::File& file, FileStamp* now, FileSystem::Failure* failure) const;

    // After this program made a second name for the file (a backup's hard link,
    // which changes the file's change time but not the file): takes the times the
    // file has now, when it is otherwise as read.
    void adoptOwnLink(const FileSystem::FileStat& stat);

    // Whether a reading taken at `takenAt` (nanoseconds since 1970, UTC) of a file
    // with these times needs its bytes compared: its last change lies within the
    // file system's tick before it (or after it, with clocks that disagree).
    static bool needsBytes(const FileSystem::FileStat& stat, qint64 takenAt);

  private:
    template <typename ReadAll>
    Match compareWith(const FileSystem::FileStat& stat, ReadAll readAll, FileStamp* now,
                      FileSystem::Failure* failure) const;

    bool known_ = false;
    FileSystem::FileStat stat_;
    ContentHash hash_;
    bool needsBytes_ = false;
};

}  // namespace Storage
