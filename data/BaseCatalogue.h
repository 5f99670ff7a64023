#pragma once

#include "data/Consent.h"
#include "data/FileRead.h"
#include "data/PickingReading.h"
#include "data/RegisterReading.h"
#include "data/blend/BaseTable.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

namespace Module1 {

class DataFolder;

// The base catalogue: the catalogue file "VBdata\ベース情報.txt" and the base table
// BaseData read from it. Made once by the program's start-up and handed to the two
// screens that read it.
//
// The two screens read the file in two ways, and each reading replaces the whole
// table: the register screen's (RegisterReading) holds the records in file order
// and is the one that is edited and saved; the picking screen's (PickingReading)
// holds them in the order of its sorted base list, with FindBaseRow. They are two
// types, so no screen can work on the order of the other's; at most one is held.
class BaseCatalogue : public QObject {
    Q_OBJECT
  public:
    explicit BaseCatalogue(const DataFolder& folder);
    ~BaseCatalogue() override;

    // The register screen's reading. A missing file, or one without records, gives
    // an empty one (Missing, or Loaded with no record). A file that cannot be
    // reached leaves what was held as it was; any other failure leaves no reading.
    // A UTF-8 file comes back asking (FileRead::Status::NeedsAnswer) until the
    // consent answers.
    FileRead loadForRegister(const Consent& consent = {});
    // The picking screen's reading, otherwise as above.
    FileRead loadForPicking(const Consent& consent = {});

    // The reading the last load made, when it was that screen's; nullptr otherwise.
    RegisterReading* forRegister() const { return register_.get(); }
    PickingReading* forPicking() const { return picking_.get(); }

  signals:
    // Around every change of the reading held: the lists showing one read anew.
    void readingAboutToChange();
    void readingChanged();

  private:
    // The reading both screens share: what was read and what it was read from.
    struct Read;
    Read read(const Consent& consent);
    // A load: what was held goes (told around it), and make turns a reading that
    // went through (Loaded or Missing) into the new one.
    template <class Make>
    FileRead load(const Consent& consent, Make make);

    const DataFolder& folder_;
    std::unique_ptr<RegisterReading> register_;
    std::unique_ptr<PickingReading> picking_;
};

// The pure steps of the save, for tests and fuzzing.
namespace Catalogue {

// The file's text for records 1 to the table's count.
QString text(const BaseTable& table);
// The same as the file's bytes. False when a text holds a character code page 932
// cannot store.
bool format(const BaseTable& table, QByteArray* bytes);

}  // namespace Catalogue
}  // namespace Module1
