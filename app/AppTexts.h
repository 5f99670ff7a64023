#pragma once

#include <QString>

// Every text the adapter and the printer show, in one place (the screens keep
// theirs in their own *Texts.h, the data layer in data/Messages.h).
namespace AppTexts {

// A handler failed in a way nobody planned for: the program ends after this box.
inline QString unexpectedFailure(const QString& where, const QString& what) {
    return QStringLiteral("予期しないエラーが発生したため終了します。\n%1: %2").arg(where, what);
}
// The what of unexpectedFailure when the failure says nothing of itself.
inline QString unknownFailure() {
    return QStringLiteral("原因のわからないエラー");
}

// Why a checklist could not be printed, in plain words; the print service's own
// words follow on a detail line where it gave any.
inline QString withDetail(const QString& plainWords, const QString& detail) {
    return QStringLiteral("%1\n詳細: %2").arg(plainWords, detail);
}
inline QString noDefaultPrinter() {
    return QStringLiteral("既定のプリンタが設定されていないか、印刷サービスが動いていません。");
}
inline QString printerUnusable(const QString& printer) {
    return QStringLiteral("既定のプリンタ [%1] を使えません。").arg(printer);
}
inline QString cannotStartPrinting() {
    return QStringLiteral("印刷を開始できません。");
}
inline QString cannotStartPage() {
    return QStringLiteral("新しいページを始められません。");
}
inline QString cannotMakePrintData() {
    return QStringLiteral("印刷データを作成できません。");
}
inline QString printerReportedError() {
    return QStringLiteral("プリンタがエラーを返しました。");
}
inline QString noPermissionToPrint() {
    return QStringLiteral("このプリンタで印刷する権限がありません。");
}
inline QString printerNotFound() {
    return QStringLiteral("プリンタが見つかりません。");
}
inline QString printServiceDown() {
    return QStringLiteral("印刷サービスが動いていないか、応答しません。");
}
inline QString printerBroken() {
    return QStringLiteral("プリンタが故障しているか、つながっていません。");
}
inline QString printerNotAccepting() {
    return QStringLiteral("プリンタが印刷を受け付けていません。");
}
inline QString printerBusy() {
    return QStringLiteral("プリンタが混み合っています。しばらくしてから、もう一度印刷してください。");
}
inline QString jobRefused() {
    return QStringLiteral("印刷サービスが印刷を受け付けませんでした。");
}

}  // namespace AppTexts
