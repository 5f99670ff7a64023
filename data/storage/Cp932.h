#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// Code page 932 (Shift_JIS as Windows writes it), the encoding of both data files.
// Both directions are checked: a byte sequence that does not decode, or a character
// the code page cannot hold, is an error that says where, never a silent
// substitute. What is wrong is reported as values; the words for the user are the
// data layer's (Messages).
namespace Storage::Cp932 {

// Where a text and the code page part ways.
struct Problem {
    enum class Kind {
        None,
        NoConverter,  // the system has no converter for the code page
        Undecodable,  // bytes that are not code page 932
        Unencodable,  // a character the code page cannot hold
    };
    Kind kind = Kind::None;
    // The 1-based line (counted by LF) of the first byte that does not decode, or of
    // the character that cannot be stored.
    qsizetype line = 0;
    // The first character that cannot be stored (one or two UTF-16 units); empty when
    // no single character is to blame.
    QString character;
};

// Decodes the whole buffer. On failure returns false and says where.
bool decode(QByteArrayView bytes, QString* text, Problem* problem = nullptr);

// Encodes the whole text. On failure returns false and names the first character
// the code page cannot hold.
bool encode(QStringView text, QByteArray* bytes, Problem* problem = nullptr);

// The characters of the text that the code page cannot hold, each once, in the
// order they first appear (at most limit of them), with the line where each first stands.
QList<Problem> unencodable(QStringView text, qsizetype limit);

}  // namespace Storage::Cp932
