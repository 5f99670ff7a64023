#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// What the pointer resting on a base or a saved sample shows, for what a list or a
// slot cuts off or does not show at all: the whole code and the base's elements, or
// the whole recipe name and its six codes. Nothing rests on an empty slot or column.
namespace ToolTips {

// The base's whole code, then its elements one a line, empty ones left out; empty
// for no code.
template <class Elements>
QString base(QStringView code, const Elements& elements) {
    if (code.isEmpty()) {
        return QString();
    }
    QStringList lines{code.toString()};
    for (const auto& element : elements) {
        if (!QStringView(element).isEmpty()) {
            lines << QStringView(element).toString();
        }
    }
    return lines.join(u'\n');
}

// The sample's whole name, then its six codes one a line, an empty slot as "—".
template <class Codes>
QString sample(QStringView name, const Codes& codes) {
    QStringList lines{name.toString()};
    for (const auto& code : codes) {
        lines << (QStringView(code).isEmpty() ? QStringLiteral("—") : QStringView(code).toString());
    }
    return lines.join(u'\n');
}

}  // namespace ToolTips
