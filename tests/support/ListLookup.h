#pragma once

#include <QString>
#include <QStringList>

// The position of the first entry of the list that equals the text exactly
// (letter case, width and blanks count), or -1: the base a code on the picking
// screen's list stands for. The screen finds it by its rows; the tests check
// them against this.
inline int FindListIndex(const QString& text, const QStringList& list) {
    return static_cast<int>(list.indexOf(text));
}
