#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The X tools the tests ask what the server shows (xwininfo) or drive it with
// (xdotool), run to their end while the test's own windows go on handling their
// events. Each fails the test when its tool fails: use through CHECKED.
namespace XTools {

// Runs the program with the arguments to its end (bounded); *output (when given)
// gets its standard output.
void run(const QString& program, const QStringList& arguments, QString* output = nullptr);

struct Window {
    quint64 id = 0;
    QString title;
    QRect geometry;
};
// The server's top-level windows that are shown (mapped and viewable), the
// top-most first. A window a program has made but not yet shown, or hides, is
// left out: it stands in the stacking order too, and takes no click.
void windowsTopDown(QList<Window>* windows);

}  // namespace XTools
