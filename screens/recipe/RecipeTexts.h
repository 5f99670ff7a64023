#pragma once

#include <QString>

// Every text the recipe screen shows in a message box or dialog, in one place.
namespace RecipeTexts {

inline QString emptyName() {
    return QStringLiteral("Recipe Name を入力して下さい！");
}
inline QString nameTaken() {
    return QStringLiteral("指定されたRecipe Name はすでに存在します！");
}
// The sample file splits its lines at every comma and drops every double quote,
// and a line break would split the sample in two: such a name would not come back.
inline QString nameUnsafe() {
    return QStringLiteral("Recipe Name に「,」「\"」や改行は使えません！");
}
inline QString saveQuestion(const QString& file) {
    return QStringLiteral("[") + file + QStringLiteral("]を保存しますか？");
}
inline QString printFailed(const QString& reason) {
    return QStringLiteral("印刷できませんでした。\n") + reason;
}
inline QString noPrinter(const QString& reason) {
    return QStringLiteral(
               "プリンタがないため印刷できません。\n%1\n\n同じチェックリストを PDF ファイルに保存しますか？")
        .arg(reason);
}
inline QString pdfDialogTitle() {
    return QStringLiteral("PDF ファイルに保存");
}
inline QString pdfFailed(const QString& reason) {
    return QStringLiteral("PDF ファイルを保存できませんでした。\n") + reason;
}

// What a screen reader says of the grid, as the name of a header or a cell (a
// label's description is never spoken): the slot of the column, the element of
// the row, and the code or text, or that it is empty.
inline QString headerName(int slot, const QString& code) {
    return QStringLiteral("Slot %1, %2").arg(slot).arg(code.isEmpty() ? QStringLiteral("empty") : code);
}
inline QString cellName(int slot, int element, const QString& text) {
    return QStringLiteral("Slot %1, element %2, %3")
        .arg(slot)
        .arg(element)
        .arg(text.isEmpty() ? QStringLiteral("empty") : text);
}

}  // namespace RecipeTexts
