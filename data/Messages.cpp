/*
 * Builds the Japanese texts the data layer shows when a file or folder cannot be read, written,
 * converted or created. The public functions assemble them from shared pieces: a sentence for the
 * cause, advice for a file in use, a statement of what happened to the file, and a detail line
 * with the system's text, the step and the path. Some return only a reason, which the caller
 * passes on to cannotRead or refused to be framed with the file's name. What a message says about
 * the file's state must match what the failed operation really left behind.
 */
#include "data/Messages.h"

#include "data/storage/Cp932.h"
#include "data/storage/FileSystem.h"
#include "data/storage/SafeFile.h"

#include <QDir>

namespace Messages {
namespace {

QString causeSentence(Storage::FileSystem::Cause cause) {
    using Storage::FileSystem::Cause;
    // There is no default case, so a compiler can warn when a new cause has no sentence here.
    // Other leaves the switch for the general sentence below.
    switch (cause) {
        case Cause::DiskFull:
            return QStringLiteral("ディスクの空き容量が足りません。");
        case Cause::TooLarge:
            return QStringLiteral("ファイルが大きすぎて書き込めません。");
        case Cause::NoPermission:
            return QStringLiteral("このファイルまたはフォルダを使う権限がありません。");
        case Cause::ReadOnly:
            return QStringLiteral("ディスクまたはフォルダが読み取り専用です。");
        case Cause::FolderInTheWay:
            return QStringLiteral("ファイルを置く場所に同じ名前のフォルダがあります。");
        case Cause::FileInTheWay:
            return QStringLiteral("フォルダを置く場所に同じ名前のファイルがあります。");
        case Cause::NotFound:
            return QStringLiteral("ファイルまたはフォルダが見つかりません。");
        case Cause::InUse:
            return QStringLiteral(
                "ほかのプログラム（表計算ソフト、同期やバックアップのソフトなど）がこのファイルを開いています"
                "。");
        case Cause::InputOutput:
            return QStringLiteral(
                "ディスクの読み書きに失敗しました（入出力エラー）。ディスクや USB "
                "メモリの接続を確かめてください。");
        case Cause::Disconnected:
            return QStringLiteral(
                "ディスクが取り外されたか、ネットワークの接続が切れています。ディスクや USB "
                "メモリ、ネットワークの接続を確かめてください。");
        case Cause::Other:
            break;
    }
    return QStringLiteral("システムがエラーを返しました。");
}

QString cause(const Storage::FileSystem::Failure& failure) {
    return causeSentence(Storage::FileSystem::causeOf(failure.code));
}

bool heldByAnother(const Storage::FileSystem::Failure& failure) {
    return Storage::FileSystem::causeOf(failure.code) == Storage::FileSystem::Cause::InUse;
}

// What the user can do about a file another program holds, on a line of its own
// before the detail line. The program has already waited two seconds for it.
QString whatToDo(const Storage::FileSystem::Failure& failure) {
    // The advice brings its own line break and is otherwise empty. Callers therefore put it
    // directly before the detail line, without a break between them, and no blank line appears
    // when there is no advice.
    return heldByAnother(failure)
               ? QStringLiteral(
                     "そのプログラムでファイルを閉じるか、少し待ってから、もう一度やり直してください。\n")
               : QString();
}

const QString kNothingWritten = QStringLiteral("何も書き込んでいません。");

QString detail(const Storage::FileSystem::Failure& failure) {
    // The three values go into one arg call, which fills the places in a single pass. With chained
    // calls, a "%1" inside a path or system text would be taken for a place to fill.
    return QStringLiteral("詳細: %1（%2 %3）")
        .arg(Storage::FileSystem::systemText(failure.code), Storage::FileSystem::stepName(failure.step),
             QDir::toNativeSeparators(failure.path));
}

// These endings follow the file's name in brackets and so begin with the particle the verb needs:
// an append saves into the file, the other actions act on the file itself.
QString failedVerb(Action action) {
    switch (action) {
        case Action::Save:
            return QStringLiteral("を保存できません。");
        case Action::Append:
            return QStringLiteral("に保存できません。");
        case Action::Rewrite:
            return QStringLiteral("を書き換えられません。");
        case Action::Convert:
            return QStringLiteral("を変換できません。");
    }
    return QString();
}

// Appending works on the file in place, so the sentence says it is as before; the other actions
// would have put a new file in its place, so it says the original is still there.
QString kept(Action action) {
    return action == Action::Append ? QStringLiteral("ファイルは元のままです。")
                                    : QStringLiteral("元のファイルはそのまま残っています。");
}

const QString kUnchanged = QStringLiteral("ファイルは変更していません。");

}  // namespace

QString cannotCreateFolder(const Storage::FileSystem::Failure& failure) {
    return QStringLiteral("データフォルダを作成できません。%1\n%2\n%3")
        .arg(cause(failure), kNothingWritten, detail(failure));
}

QString cannotRead(const QString& file, const QString& why) {
    return QStringLiteral("[%1] を読み込めません。%2\n%3").arg(file, why, kUnchanged);
}

QString cannotRead(const QString& file, const Storage::FileSystem::Failure& failure) {
    // Extends the simple form, which ends with the sentence that the file is unchanged, by the
    // advice and the detail line.
    return cannotRead(file, cause(failure)) + u'\n' + whatToDo(failure) + detail(failure);
}

QString unreachable(const QString& name, const Storage::FileSystem::Failure& failure) {
    // Out of reach and "not found": what is not found is the program's own folder.
    const QString why = Storage::FileSystem::causeOf(failure.code) == Storage::FileSystem::Cause::NotFound
                            ? QStringLiteral(
                                  "プログラムのフォルダが見つかりません。ディスクが取り外されたか、"
                                  "フォルダが移動されています。")
                            : cause(failure);
    // The fourth and fifth places touch because the advice, when there is one, ends its own line.
    return QStringLiteral("[%1] にアクセスできません。%2\n%3\n%4%5")
        .arg(name, why, kNothingWritten, whatToDo(failure), detail(failure));
}

QString tooLarge() {
    return QStringLiteral("ファイルが大きすぎます。");
}

// Expects one character, as one UTF-16 unit or a surrogate pair; an empty view must not come here,
// since the first unit is read unconditionally. The pair D842 DFB7 gives U+20BB7, and a short code
// is padded to four digits, as in U+00E9.
QString describeCharacter(QStringView character) {
    const char32_t code =
        character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
    return QStringLiteral("“%1” (U+%2)")
        .arg(character.toString(),
             QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0'));
}

QString cp932(const Storage::Cp932::Problem& problem) {
    using Kind = Storage::Cp932::Problem::Kind;
    switch (problem.kind) {
        case Kind::NoConverter:
            return QStringLiteral("Shift_JIS（コードページ 932）の変換機能がありません。");
        case Kind::Undecodable:
            return QStringLiteral("%1 行目に Shift_JIS（コードページ 932）として読めない文字があります。")
                .arg(problem.line);
        case Kind::Unencodable:
            // Guards describeCharacter, which needs at least one unit. Without a character the
            // general sentence at the end is used.
            if (!problem.character.isEmpty()) {
                return QStringLiteral("文字 %1 は Shift_JIS（コードページ 932）のファイルに保存できません。")
                    .arg(describeCharacter(problem.character));
            }
            break;
        case Kind::None:
            break;
    }
    return QStringLiteral("Shift_JIS（コードページ 932）のファイルに保存できない文字があります。");
}

QString writeFailed(const QString& file, Action action, const Storage::SafeFile::WriteError& error) {
    // Comes first because the bytes are already in the file: the sentences below, which say that
    // it is unchanged or that nothing was written, would be untrue here.
    if (error.written) {
        return QStringLiteral(
                   "[%1] は書き込みましたが、ディスクに記録されたことを確かめられません。%2\n"
                   "この操作はまだ終わっていません。ディスクを確かめてから、もう一度やり直してください。\n%3")
            .arg(file, cause(error.failure), detail(error.failure));
    }
    // Set when the backup was what failed; the sentence then stands between the failed action and
    // its cause.
    const QString backup = error.backup ? QStringLiteral("バックアップを作れません。") : QString();
    // An append that could not be undone may leave part of a line at the end, so the promise that
    // the file is as before gives way to a warning.
    QString what = error.cutBackFailed
                       ? QStringLiteral(
                             "ファイルを元の長さに戻せませんでした。最後の行が途中で切れているかも"
                             "しれません。")
                       : kept(action);
    // Held by another program, the file was not touched, and the message says so first. After a
    // failed cut back that would contradict the warning, hence the second condition.
    if (heldByAnother(error.failure) && !error.cutBackFailed) {
        what.prepend(kNothingWritten);
    }
    return QStringLiteral("[%1] %2%3%4\n%5\n%6%7")
        .arg(file, failedVerb(action), backup, cause(error.failure), what, whatToDo(error.failure),
             detail(error.failure));
}

// For writes turned down for a reason that is no system error: there is no detail line, and the
// text ends with the state the action leaves the file in.
QString refused(const QString& file, Action action, const QString& why) {
    return QStringLiteral("[%1] %2%3\n%4").arg(file, failedVerb(action), why, kept(action));
}

QString samplesNotKnown() {
    return QStringLiteral("ファイルを読み込めなかったため、どの試作処方が入っているかわかりません。");
}

QString notRead() {
    return QStringLiteral("ファイルを読み込んでいないため、保存する内容がありません。");
}

// The action picks both the verb and the closing sentence, so a conversion and an append that met
// the same change read differently.
QString changedMeanwhile(const QString& file, Action action) {
    return refused(
        file, action,
        QStringLiteral(
            "読み込んだ後に、ほかのプログラムがファイルを書き換えました。もう一度やり直してください。"));
}

QString appendToUtf8() {
    return QStringLiteral(
        "ファイルがほかのプログラムで UTF-8 に変えられています。Shift_JIS の行を書き足すと"
        "文字化けするため、書き込みません。プログラムを起動し直すと、変換できます。");
}

// Framed by cannotRead, so the user who said no also reads that the file is unchanged.
QString utf8Declined(const QString& file) {
    return cannotRead(file, QStringLiteral("UTF-8 のファイルは、変換しないと文字化けするため開きません。"));
}

QString utf8Broken(const QString& file, qsizetype line) {
    return cannotRead(
        file, QStringLiteral("UTF-8 の印（BOM）がありますが、%1 行目が UTF-8 として読めません。").arg(line));
}

// Takes entries already made by characterOnLine and joins them with the Japanese comma. It has its
// own frame because the conversion failed, not the reading.
QString utf8Unstorable(const QString& file, const QStringList& characters) {
    return QStringLiteral(
               "[%1] を変換できません。次の文字は Shift_JIS（コードページ 932）で表せません: %2\n%3")
        .arg(file, characters.join(QStringLiteral("、")), kUnchanged);
}

// Gives the character, its code and its line, for example “é” (U+00E9)（3 行目）.
QString characterOnLine(QStringView character, qsizetype line) {
    return QStringLiteral("%1（%2 行目）").arg(describeCharacter(character), QString::number(line));
}

// The cause, advice and detail without a file name or a word on the file's state; the caller's own
// text has to supply those.
QString writeCause(const Storage::SafeFile::WriteError& error) {
    return cause(error.failure) + u'\n' + whatToDo(error.failure) + detail(error.failure);
}

}  // namespace Messages
