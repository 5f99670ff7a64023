#include "app/desktop/Images.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

namespace Desktop {
namespace {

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

// A picture at another scale than 1x: "cover.raw" → "cover@2x.raw".
QString scaledVariant(const QString& path, qreal scale) {
    const qsizetype dot = path.lastIndexOf(u'.');
    return path.left(dot) + QStringLiteral("@%1x").arg(scale) + path.mid(dot);
}

}  // namespace

QIcon programIcon() {
    // Two sizes: a desktop scaled to 150 % or more takes the larger.
    QIcon icon(QPixmap::fromImage(rawImage(QStringLiteral(":/assets/icon.raw"))));
    icon.addPixmap(QPixmap::fromImage(rawImage(scaledVariant(QStringLiteral(":/assets/icon.raw"), 2))));
    return icon;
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

}  // namespace Desktop
