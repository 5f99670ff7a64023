/*
 * Fills and recolours the blend's slots from a base table handed in with each call. findBaseRow
 * turns a code into a record number, and its 0 for no match is a row that place accepts as not
 * found. refreshColours searches again by code, since a slot stores no record number.
 */
#include "data/blend/Blend.h"

#include "data/blend/BaseCode.h"

#include <algorithm>

namespace Module1 {

int findBaseRow(const BaseTable& table, const QString& code) {
    // Never found (the search ends at the first empty code): an empty slot would
    // otherwise read a large catalogue through at every refresh.
    if (code.isEmpty()) {
        return 0;
    }
    for (int row = 1; row <= table.recordCount(); ++row) {
        const QStringView rowCode = table.view(1, row);
        if (rowCode.isEmpty()) {
            return 0;
        }
        if (rowCode == code) {
            return row;
        }
    }
    return 0;
}

void Blend::place(int number, const QString& code, const BaseTable& table, int row) {
    const bool found = !code.isEmpty() && row >= 1 && row <= table.recordCount();
    BlendSlot& target = slot(number);
    target.code = code;
    // Field 1 is the code, so element 1 comes from field 2 and element 5 from field 6; without a
    // record the previous base's elements are cleared.
    for (int element = 1; element <= kElementCount; ++element) {
        target.elements[positionOf(element)] = found ? table(element + 1, row) : QString();
    }
    target.colour = found ? slotColourOf(code) : 0;
}

void Blend::refreshColours(const BaseTable& table) {
    for (BlendSlot& each : slots_) {
        each.colour = findBaseRow(table, each.code) < 1 ? 0 : slotColourOf(each.code);
    }
}

bool Blend::isEmpty() const {
    return std::all_of(slots_.begin(), slots_.end(),
                       [](const BlendSlot& each) { return each.code.isEmpty(); });
}

}  // namespace Module1
