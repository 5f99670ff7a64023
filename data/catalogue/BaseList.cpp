/*
 * Turns a list position into a table record, redirecting merged lines.
 */
#include "data/catalogue/BaseList.h"

#include <algorithm>

namespace Module1::Catalogue {

int BaseList::recordShownAt(int position) const {
    const int record = position + 1;
    if (!repeats_.empty()) {
        // Record numbers start at 1, so 0 sorts before any partner.
        const auto found = std::lower_bound(repeats_.begin(), repeats_.end(), std::pair(record, 0));
        if (found != repeats_.end() && found->first == record) {
            return found->second;
        }
    }
    return record;
}

}  // namespace Module1::Catalogue
