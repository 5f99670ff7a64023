#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace Desktop {

// A picture compiled into the program as raw pixels (see assets/rawimage.cpp); a
// null image when the resource is missing or malformed. Where a logical pixel has
// more than one device pixel, a variant made for the scale (@1.5x, @2x) is taken,
// or the next finer one scaled to the exact device size, and marked with the ratio:
// the picture keeps its logical size and stays sharp. Without a ratio, the
// application's is used.
QImage resourceImage(const QString& path);
QImage resourceImage(const QString& path, qreal devicePixelRatio);

// The program's icon, in the sizes a desktop at 100 % and at 150 % or more takes.
QIcon programIcon();

}  // namespace Desktop
