#include "tests/support/GuiTest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

EndRecorder::EndRecorder(Shell& shell) : shell_(shell) {
    // The former handler is kept but not called, so an end of the program is only counted and the
    // test goes on.
    previous_ = shell.setEndHandler([this] { ++count_; });
}

EndRecorder::~EndRecorder() {
    shell_.setEndHandler(std::move(previous_));
}

NextFileName::NextFileName(Shell& shell, QString fileName) : shell_(shell), fileName_(std::move(fileName)) {
    // Only the first request gets the prepared name; later ones go to the former handler, or get
    // an empty name if there was none. The proposed path is noted for every request, so it is that
    // of the latest one.
    previous_ = shell.setFileDialogHandler([this](const Desktop::FileDialogRequest& request) {
        proposed_ = request.proposedPath;
        if (used_) {
            return previous_ ? previous_(request) : QString();
        }
        used_ = true;
        return fileName_;
    });
}

NextFileName::~NextFileName() {
    // When several of these are nested, they must go in reverse order of creation: otherwise the
    // later one would put back a handler that points at an object already destroyed.
    shell_.setFileDialogHandler(std::move(previous_));
}

namespace GuiTest {

// Searches children at every depth and passes over objects that have the name but not the type. It
// never returns null, since qFatal ends the program.
QObject* findObject(const QWidget* window, const QString& name, const char* type) {
    if (window) {
        for (QObject* candidate : window->findChildren<QObject*>(name)) {
            if (candidate->inherits(type)) {
                return candidate;
            }
        }
    }
    qFatal("no %s named %s on %s", type, qPrintable(name),
           window ? qPrintable(window->objectName()) : "a window that is not loaded");
}

void click(QWidget* window, const QString& buttonName) {
    QTest::mouseClick(find<QPushButton>(window, buttonName), Qt::LeftButton);
}

void clickEntry(QAbstractItemView* list, const QString& text, int occurrence) {
    const QStringList shown = entries(list);
    int position = -1;
    // Occurrences count from 1, and each search starts just past the last hit: for the entries A,
    // B, A and occurrence 2, position goes from -1 to 0 to 2. An occurrence of 0 skips the loop
    // and fails the check below.
    for (int seen = 0; seen < occurrence;) {
        position = static_cast<int>(shown.indexOf(text, position + 1));
        if (position < 0) {
            break;
        }
        ++seen;
    }
    QVERIFY2(position >= 0,
             qPrintable(QStringLiteral("no entry '%1' (occurrence %2)").arg(text).arg(occurrence)));
    const QModelIndex index = list->model()->index(position, 0);
    // The entry must be scrolled into view before its rectangle is taken, as visualRect() gives
    // its present place in the viewport, which is also why the click goes to the viewport.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

QStringList entries(const QAbstractItemView* list) {
    QStringList shown;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        shown.append(model->index(row, 0).data().toString());
    }
    return shown;
}

void verifyWaitCursor(const std::function<void(bool busy)>& busy) {
    QVERIFY(busy);
    QVERIFY(!QGuiApplication::overrideCursor());
    busy(true);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    busy(false);
    // Override cursors form a stack, so this also catches a busy(true) that pushed more cursors
    // than busy(false) removed.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void settle() {
    QCoreApplication::processEvents();
    // processEvents() leaves deleteLater() requests waiting, so they are delivered explicitly, for
    // all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QImage shownOnScreen(QWidget* window) {
    if (!QTest::qWaitForWindowExposed(window, kWindowSystemMilliseconds)) {
        return {};
    }
    // Painted at once rather than at the next pass of the event loop, so the grab that follows has
    // current contents. A window that is never exposed yields a null image.
    window->repaint();
    return window->screen()->grabWindow(window->winId()).toImage();
}

void verifyControl(const QWidget* window, const ControlRow& row) {
    const auto* widget = find<QWidget>(window, row.name);
    QCOMPARE(widget->parentWidget(), window);
    QCOMPARE(widget->geometry(), row.geometry);
    QString caption;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        caption = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        caption = button->text();
    } else if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
        caption = box->text();
    }
    QCOMPARE(caption, row.caption);

    const QFont font = widget->font();
    QCOMPARE(font.bold(), row.bold);
    // A pixel size of 0 marks a control that keeps the window's own font; otherwise the family is
    // fixed as well. With shrinks above 0 a range is accepted: size 16 and shrinks 4 allow 12 to
    // 16.
    if (row.pixelSize == 0) {
        QCOMPARE(font, window->font());
    } else {
        QCOMPARE(font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
        if (row.shrinks > 0) {
            QVERIFY2(font.pixelSize() <= row.pixelSize && font.pixelSize() >= row.pixelSize - row.shrinks,
                     qPrintable(QStringLiteral("%1 px").arg(font.pixelSize())));
        } else {
            QCOMPARE(font.pixelSize(), row.pixelSize);
        }
    }
    const auto* label = qobject_cast<const QLabel*>(widget);
    // Wrapping captions are left out because the width below is measured as if the text stood on
    // one line.
    const bool wraps = (label && label->wordWrap()) || widget->inherits("WrapButton");
    if (!wraps) {
        // Nothing of a one-line caption is cut off (a button's inside its 2-pixel border).
        const int room = qobject_cast<const QAbstractButton*>(widget) ? widget->width() - 4 : widget->width();
        QVERIFY2(QFontMetricsF(font).horizontalAdvance(caption) <= room, qPrintable(caption));
    }
    if (row.face.isValid()) {
        // A point inside the border, clear of the caption.
        QCOMPARE(const_cast<QWidget*>(widget)->grab().toImage().pixelColor(6, 6), row.face);
    }
}

QStringList tabStops(const QWidget* window, QWidget* first) {
    QStringList order;
    QWidget* widget = first;
    // The focus chain is a ring, so the walk ends on coming back to the first widget, which is
    // itself considered once. Widgets nested deeper than the window's direct children are passed
    // over.
    do {
        if (widget->parentWidget() == window && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isEnabled()) {
            order << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return order;
}

// The WCAG contrast ratio, the same whichever colour comes first: black and white give (1 + 0.05)
// / (0 + 0.05) = 21, equal colours give 1.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](int channel) {
            const double value = channel / 255.0;
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
               0.0722 * linear(colour.blue());
    };
    const double x = luminance(a);
    const double y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor paletteColour(int index) {
    static constexpr std::array<std::array<int, 3>, 16> kRgb = {{{0, 0, 0},
                                                                 {0, 0, 128},
                                                                 {0, 128, 0},
                                                                 {0, 128, 128},
                                                                 {128, 0, 0},
                                                                 {128, 0, 128},
                                                                 {128, 128, 0},
                                                                 {192, 192, 192},
                                                                 {128, 128, 128},
                                                                 {0, 0, 255},
                                                                 {0, 255, 0},
                                                                 {0, 255, 255},
                                                                 {255, 0, 0},
                                                                 {255, 0, 255},
                                                                 {255, 255, 0},
                                                                 {255, 255, 255}}};
    // at() throws for an index outside 0 to 15; a negative one becomes a huge unsigned value and
    // is caught as well. Index 9 gives 0, 0, 255.
    const auto& rgb = kRgb.at(static_cast<std::size_t>(index));
    return {rgb[0], rgb[1], rgb[2]};
}

}  // namespace GuiTest
