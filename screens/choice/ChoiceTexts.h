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

// What a screen reader says of a slot label beside its name, the code it shows:
// which slot it is and its weight ("24%" under slot 1), and whether it is empty.
inline QString slotDescription(int slot, const QString& weight, bool empty) {
    return QStringLiteral("Slot %1, %2%3")
        .arg(slot)
        .arg(weight, empty ? QStringLiteral(", empty") : QString());
}

}  // namespace ChoiceTexts
