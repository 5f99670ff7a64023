#pragma once

#include <QString>

// Every text the picking screen shows in a message box, in one place.
namespace ChoiceTexts {

// "[<file>] がありません！": the catalogue or the sample file is missing.
inline QString fileMissing(const QString& file) {
    return QStringLiteral("[%1] がありません！").arg(file);
}
inline QString noSamples(const QString& file) {
    return QStringLiteral("[%1] にデータがありません！").arg(file);
}
inline QString emptyBlend() {
    return QStringLiteral("１つ以上の Base データをセットして下さい！");
}
inline QString deleteQuestion(const QString& name) {
    return name + QStringLiteral(" をデータから削除しますか？");
}
// A chosen sample that another program deleted since the list was filled.
inline QString sampleGone(const QString& name, const QString& file) {
    return QStringLiteral(
               "%1 は [%2] にもうありません。ほかのプログラムで削除されています。\n一覧を読み直します。")
        .arg(name, file);
}
inline QString deleteTitle() {
    return QStringLiteral("試作処方一覧");
}
// A random draw whose bounds leave fewer values than it must avoid.
inline QString rangeTooNarrow() {
    return QStringLiteral("上限と下限の差が少なすぎます｡");
}

// What a screen reader says of a slot label, as its name (a label's description is
// never spoken): which slot it is, its weight ("24%" under slot 1), and the code it
// holds or that it is empty.
inline QString slotName(int slot, const QString& weight, const QString& code) {
    return QStringLiteral("Slot %1, %2, %3")
        .arg(slot)
        .arg(weight, code.isEmpty() ? QStringLiteral("empty") : code);
}
// What a screen reader is told, the focus staying where it is, once Ctrl with a
// slot's number has put a base into it.
inline QString placed(const QString& code, int slot) {
    return QStringLiteral("%1 in slot %2").arg(code).arg(slot);
}

}  // namespace ChoiceTexts
