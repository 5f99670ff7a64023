#pragma once

#include "data/blend/BaseTable.h"

#include <QString>

#include <optional>

namespace Module1::Catalogue {

// What keeps a field of a record out of the catalogue file. The file quotes every
// text without escaping and is code page 932: a double quote ends the text early
// when it is read back, a line break splits the record, and a character outside
// the code page cannot be written at all.
struct FieldProblem {
    enum class Kind { Quote, LineBreak, Unstorable };
    Kind kind = Kind::Quote;
    int field = 1;      // 1 the base code, 2 to 6 elements 1 to 5
    QString character;  // Unstorable: the first such character

    bool operator==(const FieldProblem&) const = default;
};

// The first field, in field order, that the file would not carry back intact.
std::optional<FieldProblem> firstFieldProblem(const BaseRecord& record);

}  // namespace Module1::Catalogue
