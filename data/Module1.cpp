/*
 * Wires the shared data objects to one disk.
 */
#include "data/Module1.h"

#include "data/storage/Disk.h"

namespace Module1 {

Objects::Objects(const QString& programFolder)
    : disk_(std::make_unique<Storage::Disk>()),
      folder(programFolder, *disk_),
      catalogue(folder),
      samples(folder),
      writer(*disk_) {}

// Needs Storage::Disk complete, which the header only declares.
Objects::~Objects() = default;

}  // namespace Module1
