#include "data/storage/ContentHash.h"

#include <QHash>

namespace Storage {

namespace {

// qHashBits with a seed of its own; the values are compared within one run only,
// so they may differ between Qt versions and machines.
constexpr std::size_t kSeed = 0x5EED'B1E4'D0C0'FFEEULL;

quint64 mixed(quint64 state, quint64 value) {
    // A multiply and shift after each block: the same blocks in another order
    // give another value.
    state = (state ^ value) * 0x9E37'79B9'7F4A'7C15ULL;
    return state ^ (state >> 29);
}

}  // namespace

void ContentHash::fold(QByteArrayView block) {
    blocks_ = mixed(blocks_, qHashBits(block.data(), static_cast<std::size_t>(block.size()), kSeed));
}

void ContentHash::add(QByteArrayView bytes) {
    length_ += bytes.size();
    if (!pending_.isEmpty()) {
        const qsizetype take = qMin(kBlock - pending_.size(), bytes.size());
        pending_.append(bytes.first(take));
        bytes = bytes.sliced(take);
        if (pending_.size() < kBlock) {
            return;
        }
        fold(pending_);
        pending_.clear();
    }
    while (bytes.size() >= kBlock) {
        fold(bytes.first(kBlock));
        bytes = bytes.sliced(kBlock);
    }
    pending_ = bytes.toByteArray();
}

quint64 ContentHash::value() const {
    const quint64 tail = qHashBits(pending_.constData(), static_cast<std::size_t>(pending_.size()), kSeed);
    return mixed(mixed(blocks_, tail), static_cast<quint64>(length_));
}

}  // namespace Storage
