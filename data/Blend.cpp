#include "Blend.h"

#include "BaseTable.h"
#include "Palette.h"

#include <algorithm>

namespace Module1 {

int ColorIndexOf(const QString& code) {
    const QStringView field = QStringView(code).right(4).left(2);
    qsizetype i = 0;
    while (i < field.size() && (field[i] == u' ' || field[i] == u'\t')) {
        ++i;
    }
    int sign = 1;
    if (i < field.size() && (field[i] == u'+' || field[i] == u'-')) {
        sign = field[i] == u'-' ? -1 : 1;
        ++i;
    }
    // Only ASCII digits: the register screen's colour check reads no other kind.
    auto isDigit = [&field](qsizetype at) {
        return at < field.size() && field[at] >= u'0' && field[at] <= u'9';
    };
    int value = 0;
    while (isDigit(i)) {
        value = value * 10 + (field[i].unicode() - u'0');
        ++i;
    }
    // The register screen accepts a decimal point in the colour field ("9." is 9,
    // ".5" is 0.5), so the number goes on past one; the index is the nearest
    // integer, a half going to the even one. The field has two characters, so at
    // most one digit can follow the point.
    if (i < field.size() && field[i] == u'.' && isDigit(i + 1)) {
        const int tenths = field[i + 1].unicode() - u'0';
        if (tenths > 5 || (tenths == 5 && value % 2 == 1)) {
            ++value;
        }
    }
    return sign * value;
}

int SlotColorOf(const QString& code) {
    const int index = ColorIndexOf(code);
    return index >= 0 && index < kPaletteSize ? index : 0;
}

int FindBaseRow(const QString& code, int baseCount) {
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
