#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

class QApplication;
class QLabel;
class QPushButton;
class QWidget;

// The adapter between the screens and Qt: message boxes, the program folder,
// fonts, the icon and ending the program. Tests replace its answers through
// Host::setMessageBoxHandler, Host::setProgramFolder and setEndHandler.
namespace Ui {

// Wires the adapter to a running QApplication: real message boxes, the program's
// own folder, the font substitutes and the window icon.
void install(QApplication& app);

// The real Qt message box behind Host::MsgBox.
int showMessageBox(const QString& text, int style, const QString& title);

// Brings the window in use to the front: the screen shown, and over it a message
// box that stands open (another start of the program asks for this).
void bringToFront();

// Ends the program at once. Callers return right after it: nothing of theirs runs on.
void End();
using EndHandler = std::function<void()>;
EndHandler setEndHandler(EndHandler handler);

// Runs an event handler; an unexpected failure inside it is reported in a message
// box and ends the program. Returns false when the handler failed.
bool runHandler(const char* name, const std::function<void()>& handler);
// Runs one step of a handler that goes on after a failed step: the failure is
// swallowed and false returned.
bool tryStep(const std::function<void()>& step);

// The screens' font "ＭＳ Ｐゴシック" (a metric-compatible Gothic stands in for it),
// sized in pixels at 96 dpi so a layout in pixels holds on every display.
QFont gothic(double points, bool bold);
// The font made a pixel size smaller at a time (down to 6 pixels) until the text
// fits the width. The installed Gothic's Latin letters run a little wider than
// those of the font the layouts were drawn for, and a caption must not be clipped.
QFont fittingFont(QFont font, const QString& text, int width);
inline constexpr auto kScreenFontFamily = "ＭＳ Ｐゴシック";
// The printout's name for the same font.
inline constexpr auto kPrintFontFamily = "MS　Pゴシック";

// A picture compiled into the program as raw pixels (see assets/rawimage.cpp); a
// null image when the resource is missing or malformed. Where a logical pixel has
// more than one device pixel, a variant made for the scale (@1.5x, @2x) is taken,
// or the next finer one scaled to the exact device size, and marked with the ratio:
// the picture keeps its logical size and stays sharp. Without a ratio, the
// application's is used.
QImage resourceImage(const QString& path);
QImage resourceImage(const QString& path, qreal devicePixelRatio);

// The desktop's button-face colour, the background of windows and empty slots.
QColor buttonFace();

// Paints a push button in its own colour rather than the style's.
void paintButton(QPushButton* button, QColor colour);
// Paints a label's background (the colour stays readable back from the palette).
void paintLabel(QLabel* label, QColor colour);
QColor labelColour(const QLabel* label);

}  // namespace Ui
