#include "data/blend/Blend.h"

#include "data/blend/BaseCode.h"
#include "data/blend/BaseTable.h"

#include <algorithm>

namespace Module1 {

int FindBaseRow(const QString& code, int baseCount) {
    // Never found (the search ends at the first empty code): an empty slot would
    // otherwise read a large catalogue through at every refresh.
    if (code.isEmpty()) {
        return 0;
    }
    // A count beyond the table (a stale count) must not read past it.
    const int last = std::min(baseCount, BaseData.recordCount());
    for (int row = 1; row <= last; ++row) {
        const QStringView rowCode = BaseData.view(1, row);
        if (rowCode.isEmpty()) {
            return 0;
        }
        if (rowCode == code) {
            return row;
        }
    }
    return 0;
}

void PlaceInSlot(int slot, const QString& code, int row) {
    const bool found = !code.isEmpty() && row >= 1 && row <= BaseData.recordCount();
    ChoiceCode[slot] = code;
    for (int element = 1; element <= kElementCount; ++element) {
        ChoiceSeibun[slot][element] = found ? BaseData(element + 1, row) : QString();
    }
    ChoiceColor[slot] = found ? SlotColorOf(code) : 0;
}

void RefreshBlendColours(int baseCount) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        ChoiceColor[slot] = FindBaseRow(ChoiceCode[slot], baseCount) < 1 ? 0 : SlotColorOf(ChoiceCode[slot]);
    }
}

void ClearBlend() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        ChoiceColor[slot] = 0;
        for (int element = 1; element <= kElementCount; ++element) {
            ChoiceSeibun[slot][element].clear();
        }
        ChoiceCode[slot].clear();
    }
}

}  // namespace Module1
