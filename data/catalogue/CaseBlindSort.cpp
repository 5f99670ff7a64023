#include "data/catalogue/CaseBlindSort.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <utility>

namespace Module1::Catalogue {

// Comparing ignoring case folds both texts at every comparison, which made sorting
// a large catalogue take most of its loading. For texts without surrogates (all a
// code page 932 file can hold) that order is the order of the texts folded a
// character at a time; other texts take the slow way.
//
// The first eight folded characters, as two numbers, decide the order of codes
// that differ there (a whole base code). The numbers are sorted by a radix sort, a
// byte at a time from the last, skipping bytes that are the same in every code
// (the high bytes of Latin letters and digits): a comparison sort took a quarter of
// the loading. The radix sort keeps equal numbers in their given order; codes that
// share them but differ later are then put in order among themselves.
SortedCodes sortIgnoringCase(const std::vector<QStringView>& codes) {
    const std::size_t n = codes.size();
    SortedCodes sorted;
    sorted.order.resize(n);
    std::iota(sorted.order.begin(), sorted.order.end(), 0);
    sorted.sameAsPrevious.assign(n, 0);
    const auto less = [&codes](int a, int b) {
        return lessIgnoringCase(codes[std::size_t(a)], codes[std::size_t(b)]);
    };

    struct Keyed {
        quint64 high;
        quint64 low;
        int item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(n);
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
                packed[std::size_t(c / 4)] |= quint64(folded) << (16 * (3 - c % 4));
            }
        }
        keyed.push_back({packed[0], packed[1], static_cast<int>(i)});
    }
    if (surrogates) {
        keyed = {};
        std::stable_sort(sorted.order.begin(), sorted.order.end(), less);
        for (std::size_t i = 1; i < n; ++i) {
            sorted.sameAsPrevious[i] = !less(sorted.order[i - 1], sorted.order[i]);
        }
        return sorted;
    }

    constexpr int kBytes = 16;  // low's 8 bytes, then high's
    const auto byteOf = [](const Keyed& k, int b) {
        return static_cast<unsigned>((b < 8 ? k.low >> (8 * b) : k.high >> (8 * (b - 8))) & 0xffu);
    };
    std::vector<std::array<quint32, 256>> counts(kBytes);
    for (const Keyed& k : keyed) {
        for (int b = 0; b < kBytes; ++b) {
            ++counts[std::size_t(b)][byteOf(k, b)];
        }
    }
    std::vector<Keyed> spare(n);
    for (int b = 0; b < kBytes && n > 0; ++b) {
        std::array<quint32, 256>& next = counts[std::size_t(b)];
        if (next[byteOf(keyed.front(), b)] == n) {
            continue;
        }
        quint32 start = 0;
        for (quint32& count : next) {
            start += std::exchange(count, start);
        }
        for (const Keyed& k : keyed) {
            spare[next[byteOf(k, b)]++] = k;
        }
        keyed.swap(spare);
    }
    spare = {};

    const auto samePrefix = [](const Keyed& a, const Keyed& b) { return a.high == b.high && a.low == b.low; };
    const auto equal = [&codes](const Keyed& a, const Keyed& b) {
        return codes[std::size_t(a.item)].compare(codes[std::size_t(b.item)], Qt::CaseInsensitive) == 0;
    };
    for (std::size_t run = 0; run < n;) {
        std::size_t end = run + 1;
        bool differ = false;
        while (end < n && samePrefix(keyed[run], keyed[end])) {
            differ = differ || !equal(keyed[run], keyed[end]);
            ++end;
        }
        if (differ) {
            std::stable_sort(keyed.begin() + std::ptrdiff_t(run), keyed.begin() + std::ptrdiff_t(end),
                             [&less](const Keyed& a, const Keyed& b) { return less(a.item, b.item); });
        }
        run = end;
    }
    for (std::size_t i = 0; i < n; ++i) {
        sorted.order[i] = keyed[i].item;
        sorted.sameAsPrevious[i] =
            i > 0 && samePrefix(keyed[i - 1], keyed[i]) && equal(keyed[i - 1], keyed[i]);
    }
    return sorted;
}

bool lessIgnoringCase(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

}  // namespace Module1::Catalogue
