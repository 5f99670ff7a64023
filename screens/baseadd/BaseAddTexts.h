#pragma once

#include <QString>

// Every text the register screen shows in a message box, in one place.
namespace BaseAddTexts {

inline QString codeFormat() {
    return QStringLiteral("ベース名エラーの為登録出来ません！\nName(XXXX)+Color(00 ～ 15)+Number(00 ～)");
}
inline QString codeDuplicate() {
    return QStringLiteral("ベース名が重複しています！ 名前を変更して下さい");
}
inline QString saveQuestion(const QString& file) {
    return QStringLiteral("[%1]を保存して終了しますか？").arg(file);
}
// A box's text that the catalogue file could not carry back intact; `box` is the
// caption of the box's label.
inline QString quoteInBox(const QString& box) {
    return QStringLiteral("[%1] にダブルクォーテーション (\") は使えません。").arg(box);
}
inline QString lineBreakInBox(const QString& box) {
    return QStringLiteral("[%1] に改行は使えません。").arg(box);
}
inline QString unstorableInBox(const QString& box, const QString& character) {
    return QStringLiteral("[%1] の %2 はファイルに保存できない文字です。").arg(box, character);
}

// What a screen reader says of a swatch of the palette legend, as its name (a
// label's description is never spoken): the number under it and the colour's name.
inline QString swatchName(int index) {
    static const char* const kNames[] = {"black", "navy",    "green",  "teal", "maroon", "purple",
                                         "olive", "silver",  "grey",   "blue", "lime",   "aqua",
                                         "red",   "fuchsia", "yellow", "white"};
    return QStringLiteral("Color %1, %2")
        .arg(index, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kNames[index]));
}

}  // namespace BaseAddTexts
