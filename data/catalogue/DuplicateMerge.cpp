#include "data/catalogue/DuplicateMerge.h"

#include <QHash>

namespace Module1::Catalogue {

void mergeDuplicates(const SortedCodes& sorted, const QStringList& sortedCodes,
                     const std::vector<int>& fieldCounts, std::vector<BaseTable::Row>* lines) {
    // Equal codes are equal ignoring case too, so they stand in one run of the
    // sorted list; only runs longer than one need a look.
    const std::size_t n = fieldCounts.size();
    for (std::size_t run = 0; run < n;) {
        std::size_t end = run + 1;
        while (end < n && sorted.sameAsPrevious[end]) {
            ++end;
        }
        if (end - run > 1) {
            QHash<QString, std::size_t> firstLine;
            for (std::size_t position = run; position < end; ++position) {
                const std::size_t line = static_cast<std::size_t>(sorted.order[position]) + 1;
                const QString& code = sortedCodes[static_cast<qsizetype>(position)];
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
            }
        }
        run = end;
    }
}

}  // namespace Module1::Catalogue
