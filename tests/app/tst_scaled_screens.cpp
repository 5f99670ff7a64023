// The screens on a scaled desktop (150 %, 200 %, or a 192-dpi screen): the layout
// keeps its proportions in device pixels, text is drawn at the scaled size, and
// the cover picture and the icon come from pixels made for the scale rather than
// a stretched 1x bitmap. Each run takes its scale from the environment the test
// command sets (QT_SCALE_FACTOR, or BLEND_TEST_SCREEN_DPI for a desktop that
// announces its resolution) and runs its own X server, large enough for a window
// of twice the size; the server is this test's child and is stopped by its id.
#include "screens/Screens.h"
#include "screens/baseadd/frmBaseAdd.h"
#include "screens/cover/frmCover.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/GuiTest.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sys/prctl.h>

#include <csignal>

namespace {

int screenDpi() {
    const int dpi = qEnvironmentVariableIntValue("BLEND_TEST_SCREEN_DPI");
    return dpi > 0 ? dpi : 96;
}

// The scale this run was started for.
qreal expectedScale() {
    bool given = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    return (given ? factor : 1.0) * screenDpi() / 96.0;
}

class XServer {
  public:
    ~XServer() { stop(); }

    QString problem() const { return problem_; }

    // Starts Xvfb on a free display and points this process at it. A desktop at
    // another resolution than 96 dpi announces it as Xft.dpi among the server's
    // resources, as desktops do; that is what Qt reads.
    void start() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
            problem_ = QStringLiteral("Xvfb and xprop are needed (Debian packages xvfb, x11-utils)");
            return;
        }
        const QString dpi = QString::number(screenDpi());
        // Ends with the test even when the test is killed.
        server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // -noreset: the resources set below must outlive the client that sets them.
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("3200x2400x24"), QStringLiteral("-dpi"), dpi,
                       QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        const QDeadlineTimer deadline(30000);
        QByteArray number;
        while (!number.endsWith('\n') &&
               server_.waitForReadyRead(qMax<qint64>(deadline.remainingTime(), 1))) {
            number += server_.readAllStandardOutput();
        }
        if (number.trimmed().isEmpty()) {
            problem_ = QStringLiteral("Xvfb did not start: ") +
                       QString::fromLocal8Bit(server_.readAllStandardError());
            stop();
            return;
        }
        qputenv("DISPLAY", ":" + number.trimmed());
        qputenv("QT_QPA_PLATFORM", "xcb");
        if (screenDpi() != 96) {
            QProcess xprop;
            xprop.start(QStringLiteral("xprop"),
                        {QStringLiteral("-root"), QStringLiteral("-format"),
                         QStringLiteral("RESOURCE_MANAGER"), QStringLiteral("8s"), QStringLiteral("-set"),
                         QStringLiteral("RESOURCE_MANAGER"), QStringLiteral("Xft.dpi:\t%1\n").arg(dpi)});
            if (!xprop.waitForFinished(15000) || xprop.exitCode() != 0) {
                problem_ = QStringLiteral("cannot set Xft.dpi: ") +
                           QString::fromLocal8Bit(xprop.readAllStandardError());
            }
        }
    }

    void stop() {
        if (server_.state() == QProcess::NotRunning) {
            return;
        }
        server_.terminate();
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

  private:
    QProcess server_;
    QString problem_;
};

XServer& server() {
    static XServer instance;
    return instance;
}

QImage grab(QWidget* window) {
    return GuiTest::shownOnScreen(window).convertToFormat(QImage::Format_RGB32);
}

// The run of pixels of one colour through (x, y), along the row or down the
// column: [first, last].
std::pair<int, int> runThrough(const QImage& image, int x, int y, Qt::Orientation along) {
    const QRgb colour = image.pixel(x, y);
    const QPoint step = along == Qt::Horizontal ? QPoint(1, 0) : QPoint(0, 1);
    QPoint first(x, y);
    QPoint last(x, y);
    while (image.valid(first - step) && image.pixel(first - step) == colour) {
        first -= step;
    }
    while (image.valid(last + step) && image.pixel(last + step) == colour) {
        last += step;
    }
    return along == Qt::Horizontal ? std::pair(first.x(), last.x()) : std::pair(first.y(), last.y());
}

// The bounding box of the dark (text) pixels.
QRect ink(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

}  // namespace

class tst_ScaledScreens : public GuiFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void registerScreenLaidOutAtScale();
    void coverPictureAndIconMadeForScale();

  private:
    qreal scale_ = 1;
};

void tst_ScaledScreens::initTestCase() {
    QVERIFY2(server().problem().isEmpty(), qPrintable(server().problem()));
    GuiFixture::initTestCase();
    scale_ = expectedScale();
    QCOMPARE(qApp->devicePixelRatio(), scale_);
    qInfo("scale %g on a %d-dpi screen", scale_, screenDpi());
}

void tst_ScaledScreens::registerScreenLaidOutAtScale() {
    screens().show(Screen::BaseAdd);
    frmBaseAdd* screen = screens().baseAdd();
    const QImage shot = grab(screen);
    QVERIFY(!shot.isNull());
    QCOMPARE(shot.size(), QSize(qRound(792 * scale_), qRound(573 * scale_)));

    // The sixteen swatches, each 33 × 33 at (120 + 40 i, 56), in its palette colour:
    // its edges where the layout puts them, times the scale, within a pixel.
    const auto within = [this](int first, int last, double start, double size) {
        return qAbs(first - start * scale_) <= 1 && qAbs(last + 1 - (start + size) * scale_) <= 1;
    };
    const int middle = qRound((56 + 16.5) * scale_);
    for (int i = 0; i < 16; ++i) {
        const int left = 120 + 40 * i;
        const int centre = qRound((left + 16.5) * scale_);
        QCOMPARE(QColor(shot.pixel(centre, middle)), GuiTest::paletteColour(i));
        const auto [first, last] = runThrough(shot, centre, middle, Qt::Horizontal);
        const auto [top, bottom] = runThrough(shot, centre, middle, Qt::Vertical);
        QVERIFY2(within(first, last, left, 33) && within(top, bottom, 56, 33),
                 qPrintable(QStringLiteral("swatch %1: x %2 to %3, y %4 to %5")
                                .arg(i)
                                .arg(first)
                                .arg(last)
                                .arg(top)
                                .arg(bottom)));
    }

    // A caption drawn with the scaled font, not a 1x rendering enlarged: its ink is
    // the size of the same caption drawn at 1x times the scale, to a pixel or two.
    auto* caption = GuiTest::find<QLabel>(screen, QStringLiteral("Label1_0"));
    QImage reference(caption->size(), QImage::Format_RGB32);
    reference.fill(Qt::white);
    caption->render(&reference, {}, {}, QWidget::DrawChildren);
    const QRect referenceInk = ink(reference);
    const QRect place = caption->geometry();
    const QRect device(qRound(place.x() * scale_), qRound(place.y() * scale_), qRound(place.width() * scale_),
                       qRound(place.height() * scale_));
    const QRect shownInk = ink(shot.copy(device));
    QVERIFY(!referenceInk.isEmpty() && !shownInk.isEmpty());
    const auto near = [](double actual, double expected) {
        return qAbs(actual - expected) <= qMax(2.0, expected * 0.06);
    };
    QVERIFY2(near(shownInk.height(), referenceInk.height() * scale_) &&
                 near(shownInk.width(), referenceInk.width() * scale_),
             qPrintable(QStringLiteral("ink %1 × %2 at scale, %3 × %4 at 1x")
                            .arg(shownInk.width())
                            .arg(shownInk.height())
                            .arg(referenceInk.width())
                            .arg(referenceInk.height())));
}

void tst_ScaledScreens::coverPictureAndIconMadeForScale() {
    screens().start();
    frmCover* cover = screens().cover();
    const QImage shot = grab(cover);
    QVERIFY(!shot.isNull());

    // The picture's 632 × 408 box in device pixels, against the drawing at twice the
    // pixels brought to that size, and against the 1x picture stretched to it.
    const QSize box(qRound(632 * scale_), qRound(408 * scale_));
    const QImage shown = shot.copy(QRect(QPoint(qRound(80 * scale_), qRound(56 * scale_)), box));
    const QImage sharp = QImage(QStringLiteral(BLEND_ASSETS "/cover@2x.png"))
                             .scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    const QImage stretched = QImage(QStringLiteral(BLEND_ASSETS "/cover.png"))
                                 .scaled(632, 408, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(sharp.size(), box);
    const double toSharp = meanDifference(shown, sharp);
    const double toStretched = meanDifference(shown, stretched);
    qInfo("cover picture: mean difference %.2f to the sharp drawing, %.2f to the 1x picture stretched",
          toSharp, toStretched);
    QVERIFY2(toSharp < 2.0 && toSharp * 2 < toStretched,
             qPrintable(QStringLiteral("%1 vs %2").arg(toSharp).arg(toStretched)));

    // The icon: its 32 × 32 in device pixels, made from the 64-pixel drawing, is
    // what the window hands the desktop (a title bar or task bar at this scale).
    const int side = qRound(32 * scale_);
    const QImage icon = QApplication::windowIcon().pixmap(QSize(32, 32), scale_).toImage();
    QCOMPARE(icon.size(), QSize(side, side));
    const auto onWhite = [side](const QImage& image) {
        QImage flat(side, side, QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(QRect(0, 0, side, side), image);
        return flat;
    };
    const QImage sharpIcon = QImage(QStringLiteral(BLEND_ASSETS "/icon@2x.png"))
                                 .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage stretchedIcon = QImage(QStringLiteral(BLEND_ASSETS "/icon.png"))
                                     .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double iconToSharp = meanDifference(onWhite(icon), onWhite(sharpIcon));
    const double iconToStretched = meanDifference(onWhite(icon), onWhite(stretchedIcon));
    qInfo("icon: mean difference %.2f to the sharp drawing, %.2f to the 1x icon stretched", iconToSharp,
          iconToStretched);
    QVERIFY2(iconToSharp < 2.0 && iconToSharp * 2 < iconToStretched,
             qPrintable(QStringLiteral("%1 vs %2").arg(iconToSharp).arg(iconToStretched)));
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(cover->winId()), QStringLiteral("_NET_WM_ICON")});
    QVERIFY(xprop.waitForFinished(15000));
    const QStringList offered =
        QString::fromLatin1(xprop.readAllStandardOutput()).split(u'\n').filter(QStringLiteral("Icon ("));
    QVERIFY2(!offered.filter(QStringLiteral("Icon (%1 x %1)").arg(side)).isEmpty(),
             qPrintable(offered.join(u' ')));
}

int main(int argc, char* argv[]) {
    server().start();
    if (!server().problem().isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");  // so that the test can say what is missing
    }
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    tst_ScaledScreens test;
    const int status = QTest::qExec(&test, argc, argv);
    server().stop();
    return status;
}

#include "tst_scaled_screens.moc"
