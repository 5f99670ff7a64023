// Writes a realistic catalogue of N records into <folder>/VBdata with the
// program's own writer, or times the picking screen's data loading alone.
//   catalogue_tool write <folder> <records>
//   catalogue_tool load <folder> <runs>     prints the median milliseconds
#include "data/BaseCatalogue.h"
#include "data/Host.h"
#include "data/ProgramState.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Module1;

namespace {

const char16_t* const kNames[] = {u"ローズ", u"ジャスミン",    u"ベルガモット", u"Cedarwood", u"Vanilla",
                                  u"白檀",   u"Iris absolute", u"ムスク",       u"Vetiver",   u"抹茶"};

int write(const QString& folder, int records) {
    BaseData.reset(records);
    for (int r = 1; r <= records; ++r) {
        const QString name = QString::fromUtf16(kNames[r % 10]);
        const QString prefix = r % 3 == 0 ? QStringLiteral("香%1").arg(r % 1000, 3, 10, QLatin1Char('0'))
                                          : QStringLiteral("B%1").arg(r % 1000, 3, 10, QLatin1Char('0'));
        BaseData.set(1, r,
                     QStringLiteral("%1%2%3")
                         .arg(prefix)
                         .arg(r % 16, 2, 10, QLatin1Char('0'))
                         .arg(r / 1000 % 100, 2, 10, QLatin1Char('0')));
        for (int e = 2; e <= 6; ++e) {
            BaseData.set(e, r,
                         e <= 2 + r % 5 ? QStringLiteral("%1 %2-%3").arg(name).arg(r).arg(e) : QString());
        }
    }
    QDir().mkpath(folder + QStringLiteral("/VBdata"));
    Host::setProgramFolder(folder);
    QString message;
    if (!SaveBaseCatalogue(records, &message)) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 1;
    }
    return 0;
}

int load(const QString& folder, int runs) {
    Host::setProgramFolder(folder);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QStringList codes;
        QElapsedTimer timer;
        timer.start();
        LoadBaseCatalogueForPicking(&codes);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.2f\n", times[times.size() / 2]);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: catalogue_tool write|load <folder> <count>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const int count = QByteArray(argv[3]).toInt();
    return qstrcmp(argv[1], "write") == 0 ? write(folder, count) : load(folder, count);
}
