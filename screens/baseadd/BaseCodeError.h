#pragma once

#include <QString>
#include <QStringList>

// The check a base code passes before "Data Setting" stores its record: the colour
// field (characters 5 and 6) must name a palette colour, and the code must not occur
// in the register list text of another record.
//
// entries are the register list's texts in list order (position p belongs to record
// p + 1); recNo is the record being edited, whose own entry does not count. True
// means refused: the reason has been shown in a message box and nothing may be stored.
bool BaseCodeError(const QString& code, const QStringList& entries, int recNo);

namespace BaseCode {

inline constexpr auto kFormatError =
    u"ベース名エラーの為登録出来ません！\nName(XXXX)+Color(00 ～ 15)+Number(00 ～)";
inline constexpr auto kDuplicate = u"ベース名が重複しています！ 名前を変更して下さい";

// Characters 5 and 6 of the code, counted as characters (not UTF-16 units): one
// character for a five-character code, empty for a shorter one.
QString colourField(const QString& code);

// True, with the value, when the text is numeric: blanks around it set aside, an
// optional sign, ASCII digits with at most one decimal point, at least one digit.
bool numericValue(const QString& text, double* value);

}  // namespace BaseCode
