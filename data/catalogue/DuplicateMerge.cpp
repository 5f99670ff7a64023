#include "data/catalogue/DuplicateMerge.h"

#include <QHash>

namespace Module1::Catalogue {

std::vector<std::pair<std::size_t, std::size_t>> mergeDuplicates(const SortedCodes& sorted,
                                                                 const std::vector<QStringView>& codes,
                                                                 const std::vector<int>& fieldCounts,
                                                                 std::vector<BaseTable::Row>* lines) {
    std::vector<std::pair<std::size_t, std::size_t>> merged;
    // Equal codes are equal ignoring case too, so they stand in one run of the
    // sorted list; only runs longer than one need a look.
    const std::size_t n = fieldCounts.size();
    for (std::size_t run = 0; run < n;) {
        std::size_t end = run + 1;
        while (end < n && sorted.sameAsPrevious[end]) {
            ++end;
        }
        if (end - run > 1) {
            QHash<QStringView, std::size_t> firstLine;
            for (std::size_t position = run; position < end; ++position) {
                const std::size_t line = static_cast<std::size_t>(sorted.order[position]) + 1;
                const QStringView code = codes[line - 1];
                const auto found = firstLine.constFind(code);
                if (found == firstLine.cend()) {
                    firstLine.insert(code, line);
                    continue;
                }
                for (int field = 1; field <= fieldCounts[line - 1]; ++field) {
                    (*lines)[*found][static_cast<std::size_t>(field)] =
                        (*lines)[line][static_cast<std::size_t>(field)];
                }
                (*lines)[line] = BaseTable::Row{};
                merged.emplace_back(line, *found);
            }
        }
        run = end;
    }
    return merged;
}

}  // namespace Module1::Catalogue
