/*
 * Answers the picking screen's lookups by list position or by code.
 */
#include "data/PickingReading.h"

#include "data/blend/Blend.h"

namespace Module1 {

QStringView PickingReading::listEntry(int position) const {
    // With 3 entries, position 3 already gives an empty view.
    if (position < 0 || position >= listCount()) {
        return {};
    }
    return table_.view(1, list_.recordShownAt(position));
}

int PickingReading::FindBaseRow(const QString& code) const {
    return findBaseRow(table_, code);
}

}  // namespace Module1
