#include "Ui.h"

#include "AppTexts.h"
#include "Host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QResource>
#include <QStyle>
#include <QtEndian>

#include <clocale>
#include <cstring>
#include <exception>
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <langinfo.h>
#endif

namespace Ui {
namespace {

EndHandler& endHandler() {
    static EndHandler current;
    return current;
}

void endEventLoop() {
    // Windows are only hidden: destroying a screen here would pull it from under
    // the handler that is still on the stack. They go with the application object.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->hide();
    }
    QCoreApplication::exit(0);
}

QImage rawImage(const QString& path) {
    const QResource resource(path);
    const bool inPlace = resource.compressionAlgorithm() == QResource::NoCompression;
    // Stored uncompressed, the pixels are used where they lie in the program file.
    const QByteArray data = inPlace ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                              static_cast<qsizetype>(resource.size()))
                                    : resource.uncompressedData();
    if (data.size() < 8) {
        return {};
    }
    const auto width = qFromLittleEndian<qint32>(data.constData());
    const auto height = qFromLittleEndian<qint32>(data.constData() + 4);
    if (width <= 0 || height <= 0 || (data.size() - 8) / 4 / width < height) {
        return {};
    }
    const QImage image(reinterpret_cast<const uchar*>(data.constData()) + 8, width, height,
                       QImage::Format_ARGB32_Premultiplied);
    return inPlace ? image : image.copy();
}

// Windows installs without the Japanese fonts (and Wine) lack the Gothic the
// screens ask for, and Qt on Windows finds no other Japanese font by itself: the
// program ships IPA P Gothic, which has its metrics, in "fonts" beside it, and
// registers it only where the real font is missing.
void addShippedGothic() {
#if defined(Q_OS_WIN)
    if (!QFontDatabase::hasFamily(QString::fromUtf8(kScreenFontFamily)) &&
        !QFontDatabase::hasFamily(QStringLiteral("MS PGothic"))) {
        QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/fonts/ipagp.ttf"));
    }
#endif
}

// A picture at another scale than 1x: "cover.raw" → "cover@2x.raw".
QString scaledVariant(const QString& path, qreal scale) {
    const qsizetype dot = path.lastIndexOf(u'.');
    return path.left(dot) + QStringLiteral("@%1x").arg(scale) + path.mid(dot);
}

}  // namespace

void install(QApplication& app) {
    // The name a desktop knows the program by (WM_CLASS, the menu entry), but no
    // display name: Qt's X11 windows append that to every title, and the captions
    // and box titles are to read exactly as given.
    QCoreApplication::setApplicationName(Host::applicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("blend-composer"));
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // X11 keeps a second copy of each title (WM_NAME) in the encoding of the C
    // library's character locale; under a plain "C" locale a Japanese box title
    // would reach it as Latin-1 garbage, so fall back to the UTF-8 one.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
#endif
    // The program decides itself when it ends (End, or a window closed from its frame).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Two sizes of the icon: a desktop scaled to 150 % or more takes the larger.
    QIcon icon(QPixmap::fromImage(rawImage(QStringLiteral(":/assets/icon.raw"))));
    icon.addPixmap(QPixmap::fromImage(rawImage(scaledVariant(QStringLiteral(":/assets/icon.raw"), 2))));
    QApplication::setWindowIcon(icon);

    addShippedGothic();
    // The screens ask for the Windows Japanese Gothic by its Japanese names (the
    // printout by one with an ideographic space). IPA P Gothic has the same
    // metrics; any installed Japanese Gothic will do after it.
    QStringList substitutes = {QStringLiteral("IPAPGothic"),   QStringLiteral("IPA Pゴシック"),
                               QStringLiteral("IPAGothic"),    QStringLiteral("Noto Sans CJK JP"),
                               QStringLiteral("Noto Sans JP"), QStringLiteral("VL PGothic"),
                               QStringLiteral("TakaoPGothic"), QStringLiteral("Droid Sans Japanese")};
#if defined(Q_OS_WIN)
    // Windows outside Japan knows the real font by its English name only.
    substitutes.prepend(QStringLiteral("MS PGothic"));
#endif
    QFont::insertSubstitutions(QString::fromUtf8(kScreenFontFamily), substitutes);
    QFont::insertSubstitutions(QString::fromUtf8(kPrintFontFamily), substitutes);
    app.setFont(gothic(9, false));

    Host::setProgramFolder(QCoreApplication::applicationDirPath());
    Host::setMessageBoxHandler([](const Host::MessageBoxRequest& request) {
        return showMessageBox(request.text, request.style, request.title);
    });
    setEndHandler(endEventLoop);
}

int showMessageBox(const QString& text, int style, const QString& title) {
    const Host::MessageBoxRequest request{text, style, title};
    QMessageBox box;
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setWindowTitle(title);
    box.setText(text);
    switch (request.icon()) {
        case Host::vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Host::vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case Host::vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    // The first button is the default, as the screens expect (Yes for Yes/No/Cancel),
    // unless the style names the second.
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton escape = QMessageBox::Cancel;
    switch (request.buttons()) {
        case Host::vbOKCancel:
            buttons = {QMessageBox::Ok, QMessageBox::Cancel};
            break;
        case Host::vbYesNoCancel:
            buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
            break;
        case Host::vbYesNo:
            buttons = {QMessageBox::Yes, QMessageBox::No};
            escape = QMessageBox::No;
            break;
        default:
            buttons = {QMessageBox::Ok};
            escape = QMessageBox::Ok;
            break;
    }
    QMessageBox::StandardButtons all;
    for (QMessageBox::StandardButton button : buttons) {
        all |= button;
    }
    box.setStandardButtons(all);
    const bool second = request.defaultButton() == Host::vbDefaultButton2 && buttons.size() > 1;
    box.setDefaultButton(buttons.at(second ? 1 : 0));
    box.setEscapeButton(escape);
    switch (box.exec()) {
        case QMessageBox::Ok:
            return Host::vbOK;
        case QMessageBox::Yes:
            return Host::vbYes;
        case QMessageBox::No:
            return Host::vbNo;
        case QMessageBox::Cancel:
            return Host::vbCancel;
        default:
            // Closed from its frame without a button.
            return request.closedAnswer();
    }
}

void bringToFront() {
    const auto raise = [](QWidget* window) {
        if (window->isMinimized()) {
            window->showNormal();
        }
        window->raise();
        window->activateWindow();
    };
    QWidget* const box = QApplication::activeModalWidget();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != box) {
            raise(window);
        }
    }
    if (box) {
        raise(box);
    }
}

void End() {
    if (endHandler()) {
        endHandler()();
    }
}

EndHandler setEndHandler(EndHandler handler) {
    return std::exchange(endHandler(), std::move(handler));
}

bool runHandler(const char* name, const std::function<void()>& handler) {
    QString failure;
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    Host::MsgBox(AppTexts::unexpectedFailure(QLatin1String(name), failure), Host::vbCritical);
    End();
    return false;
}

bool tryStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

QFont gothic(double points, bool bold) {
    QFont font(QString::fromUtf8(kScreenFontFamily));
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

QFont fittingFont(QFont font, const QString& text, int width) {
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > width) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

QImage resourceImage(const QString& path) {
    return resourceImage(path, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QImage resourceImage(const QString& path, qreal devicePixelRatio) {
    if (devicePixelRatio <= 1.0) {
        return rawImage(path);
    }
    // The build makes the common scales, 150 % and 200 % (where there is a drawing
    // with twice the pixels to make them from); any other scale takes the next finer
    // one, scaled once to the exact size on the device so it is not scaled, and
    // blurred, again when drawn.
    QImage image;
    qreal made = 1.0;
    for (const qreal scale : {1.5, 2.0}) {
        if (image.isNull() || made < devicePixelRatio) {
            if (QImage variant = rawImage(scaledVariant(path, scale)); !variant.isNull()) {
                image = std::move(variant);
                made = scale;
            }
        }
    }
    if (image.isNull()) {
        return rawImage(path);
    }
    if (made != devicePixelRatio) {
        const QSizeF onDevice = QSizeF(image.size()) / made * devicePixelRatio;
        image = image.scaled(onDevice.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

void paintButton(QPushButton* button, QColor colour) {
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: black; border: 2px outset %1; }"
                       "QPushButton:pressed { border-style: inset; }"
                       "QPushButton:focus { outline: 1px dotted black; }")
            .arg(colour.name()));
}

void paintLabel(QLabel* label, QColor colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

QColor labelColour(const QLabel* label) {
    return label->palette().color(QPalette::Window);
}

}  // namespace Ui
