#include "data/catalogue/DuplicateMerge.h"

#include <algorithm>

namespace Module1::Catalogue {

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
            std::stable_sort(group.begin(), group.end(),
                             [&codes](std::size_t a, std::size_t b) { return codes[a - 1] < codes[b - 1]; });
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
