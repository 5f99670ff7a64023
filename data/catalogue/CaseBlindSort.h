#pragma once

#include <QStringView>

#include <vector>

namespace Module1::Catalogue {

// Stable ascending order ignoring case, shared by every sorted list of the program.
bool lessIgnoringCase(QStringView a, QStringView b);

// The codes in lessIgnoringCase's order, equal ones in their given order, and for
// each position whether its code equals the one before ignoring case.
struct SortedCodes {
    std::vector<int> order;            // indexes into the codes
    std::vector<char> sameAsPrevious;  // by sorted position
};
SortedCodes sortIgnoringCase(const std::vector<QStringView>& codes);

}  // namespace Module1::Catalogue
