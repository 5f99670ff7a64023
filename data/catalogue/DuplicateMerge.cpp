#include "data/catalogue/DuplicateMerge.h"

#include <algorithm>

namespace Module1::Catalogue {
namespace {

// A code on a few lines is the usual run: sorted in place, where a stable sort
// took memory of its own for every run.
constexpr std::size_t kFewLines = 16;

template <typename Less>
void insertionSort(std::vector<std::size_t>* items, Less less) {
    for (std::size_t i = 1; i < items->size(); ++i) {
        const std::size_t item = (*items)[i];
        std::size_t j = i;
        for (; j > 0 && less(item, (*items)[j - 1]); --j) {  // stable: never past an equal one
            (*items)[j] = (*items)[j - 1];
        }
        (*items)[j] = item;
    }
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> mergeDuplicates(const SortedCodes& sorted,
                                                                 const std::vector<QStringView>& codes,
                                                                 const std::vector<int>& fieldCounts,
                                                                 std::vector<BaseTable::Row>* lines) {
    std::vector<std::pair<std::size_t, std::size_t>> merged;
    std::vector<std::size_t> group;
    // Equal codes are equal ignoring case too, so they stand in one run of the
    // sorted list; only runs longer than one need a look.
    const std::size_t n = fieldCounts.size();
    for (std::size_t run = 0; run < n;) {
        std::size_t end = run + 1;
        while (end < n && sorted.sameAsPrevious[end]) {
            ++end;
        }
        if (end - run > 1) {
            // The run's lines grouped by their exact code, each group in file order
            // (the sort is stable, and the run is in file order); a hash for each
            // run allocated for every one of them.
            group.clear();
            for (std::size_t position = run; position < end; ++position) {
                group.push_back(static_cast<std::size_t>(sorted.order[position]) + 1);
            }
            const auto less = [&codes](std::size_t a, std::size_t b) { return codes[a - 1] < codes[b - 1]; };
            if (group.size() <= kFewLines) {
                insertionSort(&group, less);
            } else {
                std::stable_sort(group.begin(), group.end(), less);
            }
            for (std::size_t i = 1, into = group[0]; i < group.size(); ++i) {
                const std::size_t line = group[i];
                if (codes[line - 1] != codes[into - 1]) {
                    into = line;
                    continue;
                }
                for (int field = 1; field <= fieldCounts[line - 1]; ++field) {
                    (*lines)[into][static_cast<std::size_t>(field)] =
                        (*lines)[line][static_cast<std::size_t>(field)];
                }
                (*lines)[line] = BaseTable::Row{};
                merged.emplace_back(line, into);
            }
        }
        run = end;
    }
    return merged;
}

}  // namespace Module1::Catalogue
