// Build step: turns a picture into the raw pixels the program shows, so starting
// the program decodes no image file (decoding and scaling the cover took a good
// part of the start-up). Output: width and height as 32-bit little-endian
// integers, then the rows of premultiplied ARGB32 pixels.
//   rawimage <picture> <output> [<width> <height>]   (scaled smoothly when given)
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: rawimage <picture> <output> [<width> <height>]\n");
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "rawimage: cannot read %s\n", argv[1]);
        return 1;
    }
    if (argc == 5) {
        image = image.scaled(std::atoi(argv[3]), std::atoi(argv[4]), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "rawimage: cannot write %s\n", argv[2]);
        return 1;
    }
    const qint32 size[2] = {qToLittleEndian<qint32>(image.width()), qToLittleEndian<qint32>(image.height())};
    bool written = out.write(reinterpret_cast<const char*>(size), sizeof size) == sizeof size;
    for (int y = 0; y < image.height() && written; ++y) {
        const qint64 row = static_cast<qint64>(image.width()) * 4;
        written = out.write(reinterpret_cast<const char*>(image.constScanLine(y)), row) == row;
    }
    if (!written || !out.flush()) {
        std::fprintf(stderr, "rawimage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
