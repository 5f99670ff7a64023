/*
 * Tests a record's fields in order against the quoted line format, then the code page, and stops
 * at the first failure.
 */
#include "data/catalogue/FieldRules.h"

#include "data/format/QuotedLines.h"

namespace Module1::Catalogue {

std::optional<FieldProblem> firstFieldProblem(const BaseRecord& record) {
    for (int field = 1; field <= kFieldCount; ++field) {
        const QString& text = record[static_cast<std::size_t>(field)];
        switch (QuotedLines::obstacleIn(text, QuotedLines::Reading::Quoted)) {
            case QuotedLines::Obstacle::Quote:
                return FieldProblem{FieldProblem::Kind::Quote, field, QString()};
            case QuotedLines::Obstacle::LineBreak:
                return FieldProblem{FieldProblem::Kind::LineBreak, field, QString()};
            case QuotedLines::Obstacle::None:
            // Quotes protect a comma, so a,b stays one field; the break leaves only the switch,
            // and the character check still runs.
            case QuotedLines::Obstacle::Comma:
                break;
        }
        // A field with both a quote and an unstorable character has already returned as Quote.
        if (QString character = QuotedLines::unstorableCharacter(text); !character.isEmpty()) {
            return FieldProblem{FieldProblem::Kind::Unstorable, field, std::move(character)};
        }
    }
    return std::nullopt;
}

}  // namespace Module1::Catalogue
