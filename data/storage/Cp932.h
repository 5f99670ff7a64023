#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// Code page 932 (Shift_JIS as Windows writes it), the encoding of both data files.
// Both directions are checked: a byte sequence that does not decode, or a character
// the code page cannot hold, is an error with a text that says where, never a
// silent substitute.
namespace Cp932 {

// Decodes the whole buffer. On failure returns false and tells the 1-based line
// (counted by LF) of the first undecodable byte.
bool decode(QByteArrayView bytes, QString* text, QString* error);

// Encodes the whole text. On failure returns false and names the first character
// the code page cannot hold (for example “♥” (U+2665)).
bool encode(QStringView text, QByteArray* bytes, QString* error);

// The first character of the text that the code page cannot hold, described as in
// encode()'s error, or an empty text when every character can be stored.
QString firstUnencodable(QStringView text);

// The characters of the text that the code page cannot hold, each once, in the
// order they first appear (at most limit of them), with the 1-based line (counted
// by LF) where each first stands.
struct Unencodable {
    QString described;
    qsizetype line = 0;
};
QList<Unencodable> unencodable(QStringView text, qsizetype limit);

}  // namespace Cp932
