#include "data/catalogue/CaseBlindSort.h"

#include <QtGlobal>

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

namespace Module1::Catalogue {
namespace {

bool hasSurrogate(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

}  // namespace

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
    if (std::any_of(codes.begin(), codes.end(), hasSurrogate)) {
        const auto less = [&codes](int a, int b) {
            return lessIgnoringCase(codes[std::size_t(a)], codes[std::size_t(b)]);
        };
        std::stable_sort(sorted.order.begin(), sorted.order.end(), less);
        for (std::size_t i = 1; i < sorted.order.size(); ++i) {
            sorted.sameAsPrevious[i] = !less(sorted.order[i - 1], sorted.order[i]);
        }
        return sorted;
    }
    std::size_t total = 0;
    for (QStringView code : codes) {
        total += static_cast<std::size_t>(code.size());
    }
    std::u16string buffer;
    buffer.resize(total);
    std::vector<std::u16string_view> keys;
    keys.reserve(codes.size());
    char16_t* out = buffer.data();
    for (QStringView code : codes) {
        keys.emplace_back(out, static_cast<std::size_t>(code.size()));
        for (QChar c : code) {
            *out++ = static_cast<char16_t>(QChar::toCaseFolded(c.unicode()));
        }
    }
    // The first eight folded characters as two numbers decide most comparisons
    // (a whole base code) without touching the keys, and a small item sorts
    // faster; an index breaks ties, so the order is stable without a stable
    // sort's merging.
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
    std::vector<Keyed> keyed;
    keyed.reserve(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        keyed.push_back({pack(keys[i], 0), pack(keys[i], 4), static_cast<int>(i)});
    }
    std::sort(keyed.begin(), keyed.end(), [&keys](const Keyed& a, const Keyed& b) {
        if (a.high != b.high) {
            return a.high < b.high;
        }
        if (a.low != b.low) {
            return a.low < b.low;
        }
        const int order = keys[std::size_t(a.item)].compare(keys[std::size_t(b.item)]);
        return order != 0 ? order < 0 : a.item < b.item;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        sorted.order[i] = keyed[i].item;
        sorted.sameAsPrevious[i] = i > 0 && keyed[i - 1].high == keyed[i].high &&
                                   keyed[i - 1].low == keyed[i].low &&
                                   keys[std::size_t(keyed[i - 1].item)] == keys[std::size_t(keyed[i].item)];
    }
    return sorted;
}

bool lessIgnoringCase(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

}  // namespace Module1::Catalogue
