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
SortedCodes sortIgnoringCase(const std::vector<const QString*>& codes) {
    SortedCodes sorted;
    sorted.order.resize(codes.size());
    std::iota(sorted.order.begin(), sorted.order.end(), 0);
    sorted.sameAsPrevious.assign(codes.size(), 0);
    const bool foldOnce =
        std::none_of(codes.begin(), codes.end(), [](const QString* code) { return hasSurrogate(*code); });
    if (!foldOnce) {
        const auto less = [&codes](int a, int b) {
            return lessIgnoringCase(*codes[std::size_t(a)], *codes[std::size_t(b)]);
        };
        std::stable_sort(sorted.order.begin(), sorted.order.end(), less);
        for (std::size_t i = 1; i < sorted.order.size(); ++i) {
            sorted.sameAsPrevious[i] = !less(sorted.order[i - 1], sorted.order[i]);
        }
        return sorted;
    }
    std::size_t total = 0;
    for (const QString* code : codes) {
        total += static_cast<std::size_t>(code->size());
    }
    std::u16string buffer;
    buffer.reserve(total);
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // offset and length of each key
    spans.reserve(codes.size());
    for (const QString* code : codes) {
        spans.emplace_back(buffer.size(), static_cast<std::size_t>(code->size()));
        for (QChar c : *code) {
            buffer.push_back(static_cast<char16_t>(QChar::toCaseFolded(c.unicode())));
        }
    }
    // The first eight folded characters as two numbers decide most comparisons
    // (a whole base code) without touching the keys; an index breaks ties, so the
    // order is stable without a stable sort's merging.
    struct Keyed {
        quint64 high;
        quint64 low;
        std::u16string_view key;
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
        const std::u16string_view key = std::u16string_view(buffer).substr(spans[i].first, spans[i].second);
        keyed.push_back({pack(key, 0), pack(key, 4), key, static_cast<int>(i)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.high != b.high) {
            return a.high < b.high;
        }
        if (a.low != b.low) {
            return a.low < b.low;
        }
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.item < b.item;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        sorted.order[i] = keyed[i].item;
        sorted.sameAsPrevious[i] = i > 0 && keyed[i - 1].key == keyed[i].key;
    }
    return sorted;
}

bool lessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

}  // namespace Module1::Catalogue
