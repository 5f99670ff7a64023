#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace Storage {

// A 64-bit hash of a file's bytes, fed in pieces: what was read first, then what
// an append added, gives the value of the whole. It tells a file's contents apart
// from another version of them; it is no protection against a deliberate forgery.
//
// The bytes are hashed in blocks with qHashBits, which runs at memory speed; the
// cryptographic hashes Qt offers took 20 to 80 ms for a large catalogue, more than
// a tenth of reading it. Whole blocks are folded into one value in order, and the
// bytes after the last whole block wait for the next piece.
class ContentHash {
  public:
    void add(QByteArrayView bytes);
    quint64 value() const;
    qint64 length() const { return length_; }

    bool operator==(const ContentHash& other) const { return value() == other.value(); }

  private:
    static constexpr qsizetype kBlock = qsizetype{1} << 16;

    void fold(QByteArrayView block);

    quint64 blocks_ = 0;
    qint64 length_ = 0;
    QByteArray pending_;
};

}  // namespace Storage
