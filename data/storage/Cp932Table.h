#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

namespace Storage::Cp932 {

// The reading of every single byte and every two-byte character of the code
// page, asked of the platform's converter and then looked up. Reading a large
// file through the converter itself cost more than everything else a load does;
// the table reads the same bytes as the same text several times faster.
//
// Nothing is guessed: a byte or pair the converter did not read cleanly on its
// own is not in the table, and a text holding one is left to the converter, which
// reads it or says where it fails. Code page 932 carries no state from one
// character to the next, so a text read character by character from the table
// is the text the converter gives for it whole.
//
// The single bytes are asked at once; the pairs of a lead byte when a text first
// holds one. Asking for all of them took milliseconds, mostly for the lead bytes
// that have no characters, which files never hold.
class ReadingTable {
  public:
    // Reads bytes strictly: false when they are not code page 932. Called from one
    // thread at a time.
    using Read = std::function<bool(QByteArrayView bytes, QString* text)>;

    // Without a reading (an empty function), a table that reads nothing.
    explicit ReadingTable(Read read);
    ReadingTable(const ReadingTable&) = delete;
    ReadingTable& operator=(const ReadingTable&) = delete;

    // True with the text when every character is in the table; false otherwise,
    // the text unspecified. Safe from several threads at once.
    bool decode(QByteArrayView bytes, QString* text) const;

  private:
    static constexpr char16_t kNone = 0xFFFF;  // a noncharacter: no byte of the code page reads as it

    using Row = std::array<char16_t, 256>;  // by trail byte

    const char16_t* readPairsOf(unsigned lead) const;
    // Each of the count texts (of width bytes each, one after another in bytes)
    // that the reading reads as one character, into the table at the indexes.
    void readEach(QByteArrayView bytes, qsizetype width, const unsigned* indexes, std::size_t count,
                  char16_t* table) const;

    Read read_;
    // Bytes 0x00 to 0x7F read as themselves, so a run of them is widened without looking each up.
    bool asciiIsItself_ = false;
    Row single_{};
    // The pairs by lead byte, each row filled under the lock before it is published.
    mutable std::array<std::atomic<const char16_t*>, 256> pairs_{};
    mutable std::array<std::unique_ptr<Row>, 256> rows_;
    mutable std::mutex reading_;
};

}  // namespace Storage::Cp932
