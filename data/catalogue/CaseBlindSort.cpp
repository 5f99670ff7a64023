#include "data/catalogue/CaseBlindSort.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

namespace Module1::Catalogue {

// Comparing ignoring case folds both texts at every comparison, which made sorting
// a large catalogue take most of its loading. Folding each code once into one
// buffer and comparing the folded keys plainly gives the same order, character for
// character, for every text without surrogates (all a code page 932 file can
// hold); other texts take the slow way.
SortedCodes sortIgnoringCase(const std::vector<QStringView>& codes) {
    SortedCodes sorted;
    sorted.order.resize(codes.size());
    std::iota(sorted.order.begin(), sorted.order.end(), 0);
    sorted.sameAsPrevious.assign(codes.size(), 0);
    std::size_t total = 0;
    for (QStringView code : codes) {
        total += static_cast<std::size_t>(code.size());
    }
    std::u16string buffer;
    buffer.resize(total);
    std::vector<std::u16string_view> keys;
    keys.reserve(codes.size());
    char16_t* out = buffer.data();
    bool surrogates = false;
    for (QStringView code : codes) {
        keys.emplace_back(out, static_cast<std::size_t>(code.size()));
        for (QChar c : code) {
            const char16_t u = c.unicode();
            // Latin letters and digits, nearly every character of a code, fold here.
            if (u < 0x80) {
                *out++ = u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + (u'a' - u'A')) : u;
            } else {
                surrogates = surrogates || c.isSurrogate();
                *out++ = static_cast<char16_t>(QChar::toCaseFolded(u));
            }
        }
    }
    if (surrogates) {
        const auto less = [&codes](int a, int b) {
            return lessIgnoringCase(codes[std::size_t(a)], codes[std::size_t(b)]);
        };
        std::stable_sort(sorted.order.begin(), sorted.order.end(), less);
        for (std::size_t i = 1; i < sorted.order.size(); ++i) {
            sorted.sameAsPrevious[i] = !less(sorted.order[i - 1], sorted.order[i]);
        }
        return sorted;
    }
    // The first eight folded characters as two numbers decide the order of codes
    // that differ there (a whole base code). The numbers are sorted by a radix
    // sort, a byte at a time from the last, skipping bytes that are the same in
    // every key (the high bytes of Latin letters and digits): a comparison sort
    // took a quarter of loading a large catalogue. The radix sort keeps equal
    // numbers in their given order; keys that share the numbers but differ after
    // them are then put in order among themselves.
    struct Keyed {
        quint64 high;
        quint64 low;
        int item;
    };
    const auto pack = [](std::u16string_view key, std::size_t from) {
        quint64 packed = 0;
        for (std::size_t c = from; c < from + 4; ++c) {
            packed = packed << 16 | (c < key.size() ? key[c] : 0u);
        }
        return packed;
    };
    const std::size_t n = codes.size();
    std::vector<Keyed> keyed;
    keyed.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        keyed.push_back({pack(keys[i], 0), pack(keys[i], 4), static_cast<int>(i)});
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
    const auto samePrefix = [](const Keyed& a, const Keyed& b) { return a.high == b.high && a.low == b.low; };
    const auto keyOf = [&keys](const Keyed& k) { return keys[std::size_t(k.item)]; };
    for (std::size_t run = 0; run < n;) {
        std::size_t end = run + 1;
        bool differ = false;
        while (end < n && samePrefix(keyed[run], keyed[end])) {
            differ = differ || keyOf(keyed[end]) != keyOf(keyed[run]);
            ++end;
        }
        if (differ) {
            std::stable_sort(keyed.begin() + std::ptrdiff_t(run), keyed.begin() + std::ptrdiff_t(end),
                             [&keyOf](const Keyed& a, const Keyed& b) { return keyOf(a) < keyOf(b); });
        }
        run = end;
    }
    for (std::size_t i = 0; i < n; ++i) {
        sorted.order[i] = keyed[i].item;
        sorted.sameAsPrevious[i] =
            i > 0 && samePrefix(keyed[i - 1], keyed[i]) && keyOf(keyed[i - 1]) == keyOf(keyed[i]);
    }
    return sorted;
}

bool lessIgnoringCase(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

}  // namespace Module1::Catalogue
