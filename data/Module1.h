#pragma once

#include "data/BaseCatalogue.h"
#include "data/DataPath.h"
#include "data/SafeWriter.h"
#include "data/SampleStore.h"
#include "data/blend/Blend.h"
#include "data/blend/RandomDraws.h"

#include <QString>

#include <memory>

namespace Storage {
class Disk;
}

namespace Module1 {

// What outlives the screens: the disk the data files are read and written
// through, the data folder beside the program, the base catalogue with its table,
// the saved samples with theirs, the current blend, the mosaic's generator and the
// writer of the files the user names. The
// program's start-up makes them once and hands each screen the ones it works on; a
// test makes its own, fresh, and sets its faults on its own disk. Nothing else in
// the program is shared between screens, and nothing reaches these through a global.
struct Objects {
    explicit Objects(const QString& programFolder);
    ~Objects();
    Objects(const Objects&) = delete;
    Objects& operator=(const Objects&) = delete;

    // The file layer's calls with their seams (storage's own, kept out of this header).
    Storage::Disk& disk() const { return *disk_; }

  private:
    std::unique_ptr<Storage::Disk> disk_;

  public:
    DataFolder folder;
    BaseCatalogue catalogue;  // BaseData
    SampleStore samples;      // SampleData
    Blend blend;              // ChoiceCode, ChoiceColor, ChoiceSeibun
    RandomGenerator random;   // behind RandomRange and RandomPick, from its fixed seed
    SafeWriter writer;        // the files the user names, written as safely as the data files
};

}  // namespace Module1
