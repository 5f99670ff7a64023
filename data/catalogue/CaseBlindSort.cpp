#include "data/catalogue/CaseBlindSort.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <numeric>
#include <utility>

namespace Module1::Catalogue {
namespace {

// A stable radix sort of the items by their key's bytes, least significant first;
// a byte that is the same in every key costs no pass.
template <typename Item, typename ByteOf>
void radixSort(std::vector<Item>* items, int bytes, ByteOf byteOf) {
    const std::size_t n = items->size();
    if (n < 2) {
        return;
    }
    std::vector<std::array<quint32, 256>> counts(static_cast<std::size_t>(bytes));
    for (const Item& item : *items) {
        for (int b = 0; b < bytes; ++b) {
            ++counts[std::size_t(b)][byteOf(item, b)];
        }
    }
    std::vector<Item> spare(n);
    for (int b = 0; b < bytes; ++b) {
        std::array<quint32, 256>& next = counts[std::size_t(b)];
        if (next[byteOf(items->front(), b)] == n) {
            continue;
        }
        quint32 start = 0;
        for (quint32& count : next) {
            start += std::exchange(count, start);
        }
        for (const Item& item : *items) {
            spare[next[byteOf(item, b)]++] = item;
        }
        items->swap(spare);
    }
}

// The order from items sorted by their keys, which decide between codes that
// differ in their first eight characters: codes sharing a key but differing later
// are put in order among themselves.
template <typename Item, typename SameKey>
void takeOrder(std::vector<Item>* items, SameKey sameKey, const std::vector<QStringView>& codes,
               SortedCodes* sorted) {
    std::vector<Item>& keyed = *items;
    const std::size_t n = keyed.size();
    // For items of the same key. Codes of the same length, eight characters at
    // most, are then the same folded, which is the same ignoring case: a base code
    // on several lines is told without comparing the texts again.
    const auto equal = [&codes](const Item& a, const Item& b) {
        const QStringView first = codes[std::size_t(a.item)];
        const QStringView second = codes[std::size_t(b.item)];
        if (first.size() == second.size() && first.size() <= 8) {
            return true;
        }
        return first.compare(second, Qt::CaseInsensitive) == 0;
    };
    for (std::size_t run = 0; run < n;) {
        std::size_t end = run + 1;
        bool differ = false;
        while (end < n && sameKey(keyed[run], keyed[end])) {
            differ = differ || !equal(keyed[run], keyed[end]);
            ++end;
        }
        if (differ) {
            std::stable_sort(keyed.begin() + std::ptrdiff_t(run), keyed.begin() + std::ptrdiff_t(end),
                             [&codes](const Item& a, const Item& b) {
                                 return lessIgnoringCase(codes[std::size_t(a.item)],
                                                         codes[std::size_t(b.item)]);
                             });
        }
        run = end;
    }
    for (std::size_t i = 0; i < n; ++i) {
        sorted->order[i] = keyed[i].item;
        sorted->sameAsPrevious[i] = i > 0 && sameKey(keyed[i - 1], keyed[i]) && equal(keyed[i - 1], keyed[i]);
    }
}

}  // namespace

// Comparing ignoring case folds both texts at every comparison, which made sorting
// a large catalogue take most of its loading. For texts without surrogates (all a
// code page 932 file can hold) that order is the order of the texts folded a
// character at a time; other texts take the slow way.
//
// The first eight folded characters, as numbers, decide the order of codes that
// differ there (a whole base code), and the numbers are sorted by a radix sort: a
// comparison sort took a quarter of the loading. A catalogue's codes use few
// characters (letters and digits), so each character is first replaced by its
// rank among those used, in as few bits as they need: the eight then fit one
// 64-bit number of fewer bytes to sort by.
SortedCodes sortIgnoringCase(const std::vector<QStringView>& codes) {
    const std::size_t n = codes.size();
    SortedCodes sorted;
    sorted.order.resize(n);
    std::iota(sorted.order.begin(), sorted.order.end(), 0);
    sorted.sameAsPrevious.assign(n, 0);

    // The first eight characters folded, four to a number, 0 after the end.
    struct Keyed {
        quint64 high;
        quint64 low;
        int item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(n);
    // The characters used, marked and listed as they are first seen.
    std::vector<char> used(0x10000);
    std::vector<char16_t> kinds;
    bool surrogates = false;
    for (std::size_t i = 0; i < n; ++i) {
        std::array<quint64, 2> packed{};
        const QStringView code = codes[i];
        for (qsizetype c = 0; c < code.size(); ++c) {
            const char16_t u = code[c].unicode();
            surrogates = surrogates || QChar::isSurrogate(u);
            if (c < 8) {
                // Latin letters and digits, nearly every character of a code, fold here.
                const char16_t folded = u < 0x80 ? (u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u)
                                                 : char16_t(QChar::toCaseFolded(u));
                if (used[folded] == 0) {
                    used[folded] = 1;
                    kinds.push_back(folded);
                }
                packed[std::size_t(c / 4)] |= quint64(folded) << (16 * (3 - c % 4));
            }
        }
        keyed.push_back({packed[0], packed[1], static_cast<int>(i)});
    }
    if (surrogates) {
        keyed = {};
        const auto less = [&codes](int a, int b) {
            return lessIgnoringCase(codes[std::size_t(a)], codes[std::size_t(b)]);
        };
        std::stable_sort(sorted.order.begin(), sorted.order.end(), less);
        for (std::size_t i = 1; i < n; ++i) {
            sorted.sameAsPrevious[i] = !less(sorted.order[i - 1], sorted.order[i]);
        }
        return sorted;
    }

    // Ranks from 1 in the characters' order; 0 stays after the end, before every
    // character (a character 0 included, which ties and is told apart below).
    std::sort(kinds.begin(), kinds.end());
    std::vector<quint16> rank(0x10000);
    quint32 ranks = 0;
    for (char16_t kind : kinds) {
        rank[kind] = kind == 0 ? 0 : static_cast<quint16>(++ranks);
    }
    const int bits = std::bit_width(ranks);
    if (8 * bits <= 64) {
        struct Compact {
            quint64 key;
            int item;
        };
        std::vector<Compact> compact;
        compact.reserve(n);
        for (const Keyed& k : keyed) {
            quint64 key = 0;
            for (int c = 0; c < 8; ++c) {
                const quint64 half = c < 4 ? k.high : k.low;
                key = key << bits | rank[(half >> (16 * (3 - c % 4))) & 0xffffu];
            }
            compact.push_back({key, k.item});
        }
        keyed = {};
        radixSort(&compact, (8 * bits + 7) / 8,
                  [](const Compact& k, int b) { return static_cast<unsigned>((k.key >> (8 * b)) & 0xffu); });
        takeOrder(
            &compact, [](const Compact& a, const Compact& b) { return a.key == b.key; }, codes, &sorted);
        return sorted;
    }
    constexpr int kBytes = 16;  // low's 8 bytes, then high's
    radixSort(&keyed, kBytes, [](const Keyed& k, int b) {
        return static_cast<unsigned>((b < 8 ? k.low >> (8 * b) : k.high >> (8 * (b - 8))) & 0xffu);
    });
    takeOrder(
        &keyed, [](const Keyed& a, const Keyed& b) { return a.high == b.high && a.low == b.low; }, codes,
        &sorted);
    return sorted;
}

bool lessIgnoringCase(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

}  // namespace Module1::Catalogue
