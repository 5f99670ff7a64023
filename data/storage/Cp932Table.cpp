#include "data/storage/Cp932Table.h"

#include <QByteArray>

#include <algorithm>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Storage::Cp932 {
namespace {

bool isLead(unsigned byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
bool isTrail(unsigned byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}
bool isOneUnit(char16_t unit) {
    return !QChar::isSurrogate(unit) && unit != 0xFFFF;
}

}  // namespace

ReadingTable::ReadingTable(Read read) : read_(std::move(read)) {
    single_.fill(kNone);
    if (!read_) {
        return;  // every byte stays out, so nothing is read
    }
    QByteArray bytes;
    std::vector<unsigned> indexes;
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (!isLead(byte)) {
            bytes.append(static_cast<char>(byte));
            indexes.push_back(byte);
        }
    }
    readEach(bytes, 1, indexes.data(), indexes.size(), single_.data());
    asciiIsItself_ = true;
    for (unsigned byte = 0; byte < 0x80; ++byte) {
        asciiIsItself_ = asciiIsItself_ && single_[byte] == byte;
    }
}

const char16_t* ReadingTable::readPairsOf(unsigned lead) const {
    const std::lock_guard<std::mutex> lock(reading_);
    if (const char16_t* row = pairs_[lead].load(std::memory_order_relaxed)) {
        return row;  // read by another thread meanwhile
    }
    rows_[lead] = std::make_unique<Row>();
    Row& row = *rows_[lead];
    row.fill(kNone);
    if (read_ && isLead(lead)) {
        QByteArray bytes;
        std::vector<unsigned> trails;
        for (unsigned trail = 0; trail < 256; ++trail) {
            if (isTrail(trail)) {
                bytes.append(static_cast<char>(lead)).append(static_cast<char>(trail));
                trails.push_back(trail);
            }
        }
        readEach(bytes, 2, trails.data(), trails.size(), row.data());
    }
    pairs_[lead].store(row.data(), std::memory_order_release);
    return row.data();
}

// All of them in one reading; where that fails, each half on its own, down to
// single ones. The holes of the code page come in runs, so a few dozen readings
// cover even a lead byte with many of them.
void ReadingTable::readEach(QByteArrayView bytes, qsizetype width, const unsigned* indexes, std::size_t count,
                            char16_t* table) const {
    QString text;
    // As many units as texts: none read as two characters or as none.
    if (read_(bytes, &text) && text.size() == static_cast<qsizetype>(count) &&
        std::all_of(text.cbegin(), text.cend(), [](QChar unit) { return isOneUnit(unit.unicode()); })) {
        for (std::size_t i = 0; i < count; ++i) {
            table[indexes[i]] = text[static_cast<qsizetype>(i)].unicode();
        }
        return;
    }
    if (count > 1) {
        const std::size_t half = count / 2;
        const qsizetype split = static_cast<qsizetype>(half) * width;
        readEach(bytes.first(split), width, indexes, half, table);
        readEach(bytes.sliced(split), width, indexes + half, count - half, table);
    }
}

bool ReadingTable::decode(QByteArrayView bytes, QString* text) const {
    if (!read_) {
        return false;
    }
    // Never more characters than bytes.
    QString out(bytes.size(), Qt::Uninitialized);
    auto* const first = reinterpret_cast<char16_t*>(out.data());
    char16_t* to = first;
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = from + bytes.size();
    while (from < end) {
#if defined(__SSE2__)
        // Sixteen bytes at a step, widened whole and kept up to the first one
        // above 0x7F. Writing all sixteen stays inside the text: it has a unit for
        // every byte, and no more units than bytes have been written before.
        if (asciiIsItself_) {
            const __m128i zero = _mm_setzero_si128();
            while (end - from >= 16) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(block, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(block, zero));
                const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
                if (high != 0) {
                    const int plain = __builtin_ctz(high);
                    from += plain;
                    to += plain;
                    break;
                }
                from += 16;
                to += 16;
            }
            if (from == end) {
                break;
            }
        }
#endif
        // Then the characters up to the next plain byte, which are read from the
        // tables: in Japanese text mostly pairs one after another.
        do {
            const unsigned byte = *from;
            char16_t unit = single_[byte];
            if (unit != kNone) {
                *to++ = unit;
                ++from;
                continue;
            }
            if (end - from < 2) {
                return false;
            }
            const char16_t* row = pairs_[byte].load(std::memory_order_acquire);
            if (row == nullptr) {
                row = readPairsOf(byte);
            }
            unit = row[from[1]];
            if (unit == kNone) {
                return false;
            }
            *to++ = unit;
            from += 2;
        } while (from < end && (*from >= 0x80 || !asciiIsItself_));
    }
    out.truncate(to - first);
    *text = std::move(out);
    return true;
}

}  // namespace Storage::Cp932
