#pragma once

#include <QString>

// The message box texts that several suites expect, spelled out once for all of
// them, as the user reads them (never read from the program's own texts, so that a
// changed text fails the tests). A text one suite alone expects stays in that suite.
namespace BoxTexts {

inline const QString kSaveCatalogueQuestion =
    QStringLiteral("[VBdata\\ベース情報.txt]を保存して終了しますか？");
inline const QString kSaveSampleQuestion = QStringLiteral("[VBdata\\試作処方.txt]を保存しますか？");
// The title of both save questions.
inline const QString kSaveTitle = QStringLiteral("ベースデータ保存");
inline const QString kFolderQuestion = QStringLiteral("データフォルダがありません。フォルダを作成しますか？");
inline const QString kMissingBase = QStringLiteral("[VBdata\\ベース情報.txt] がありません！");
inline const QString kMissingSamples = QStringLiteral("[VBdata\\試作処方.txt] がありません！");
inline const QString kNoSamples = QStringLiteral("[VBdata\\試作処方.txt] にデータがありません！");
inline const QString kEmptyBlend = QStringLiteral("１つ以上の Base データをセットして下さい！");
inline const QString kNameTaken = QStringLiteral("指定されたRecipe Name はすでに存在します！");
inline const QString kCodeFormat =
    QStringLiteral("ベース名エラーの為登録出来ません！\nName(XXXX)+Color(00 ～ 15)+Number(00 ～)");
inline const QString kCodeDuplicate = QStringLiteral("ベース名が重複しています！ 名前を変更して下さい");

}  // namespace BoxTexts
