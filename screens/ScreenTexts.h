#pragma once

#include <QString>

// The texts more than one screen shows, in one place (each screen keeps its own in
// its *Texts.h): the questions every screen may have to ask before a load or a save.
namespace ScreenTexts {

// The title of the question before the catalogue or a sample is saved.
inline QString saveTitle() {
    return QStringLiteral("ベースデータ保存");
}

// The data folder is missing (the box's title is the folder's full path).
inline QString createFolderQuestion() {
    return QStringLiteral("データフォルダがありません。フォルダを作成しますか？");
}

// Asked before the data folder is made where the program runs from a temporary folder.
inline QString temporaryFolderQuestion() {
    return QStringLiteral(
        "このプログラムは一時フォルダから起動されています。zip "
        "ファイルの中から直接起動した可能性があります。\n"
        "一時フォルダは Windows や掃除ツールが後で空にするため、ここに保存したデータは失われます。\n"
        "zip ファイルを自分のフォルダ（ドキュメント、デスクトップ、USB メモリなど）に展開し、"
        "そこからプログラムを起動してください。\n\n"
        "それでも、この一時フォルダにデータフォルダを作成しますか？");
}

// A data file saved by another editor in UTF-8: convert it?
inline QString utf8Title() {
    return QStringLiteral("文字コードの変換");
}
inline QString utf8Question(const QString& file, bool byteOrderMark) {
    return QStringLiteral(
               "[%1] は UTF-8%2 で保存されています。このまま読むと文字化けします。\n"
               "このプログラムの形式（Shift_JIS、改行 CR LF）に変換しますか？\n"
               "元のファイルは VBdata\\backup に残します。")
        .arg(file, byteOrderMark ? QStringLiteral("（BOM 付き）") : QString());
}

// "Save and End" found the catalogue saved by another program after the screen read it.
inline QString changedQuestion(const QString& file) {
    return QStringLiteral(
               "[%1] は、この画面で読み込んだ後に、ほかのプログラムで変更されています。\n"
               "保存すると、その変更は失われます（変更されたファイルは VBdata\\backup に残します）。\n"
               "このまま保存しますか？")
        .arg(file);
}

}  // namespace ScreenTexts
