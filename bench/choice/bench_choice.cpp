// The picking screen's costs, each beside its baseline in the same run:
//   DataLoad          the data layer's reading of a 32,767-record catalogue alone
//   StartToShown      "Start" on the cover up to the picking screen shown and painted
//   Tick              one mosaic tick on a full blend of six colours (30 tile colours set)
//   TickAndPaint      the same tick and the painting of the tiles it changed
//   PaletteTiles      baseline: 30 plain labels recoloured through their palettes,
//                     the obvious way to paint the tiles, with the same painting
// Widgets are real, on the offscreen platform.
#include "app/Shell.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/Handlers.h"
#include "app/desktop/MessageBox.h"
#include "app/desktop/Paint.h"
#include "data/Module1.h"
#include "data/blend/Blend.h"
#include "screens/Screens.h"
#include "screens/choice/frmChoice.h"
#include "screens/cover/frmCover.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kRecords = 32767;

// The program's objects for the catalogue's folder and its screens, as start-up
// makes them; made in main, for every benchmark of the run.
struct Bench {
    explicit Bench(const QString& folder) : objects(folder), screens(objects, shell) {}
    Module1::Objects objects;
    Shell shell;
    Screens screens;
};
std::unique_ptr<Bench> bench;

// A catalogue as the register screen writes it, in no particular order of codes.
void writeCatalogue(const QString& programFolder) {
    QDir(programFolder).mkpath(QStringLiteral("VBdata"));
    std::vector<int> order(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    std::mt19937 shuffle(12345);
    std::shuffle(order.begin(), order.end(), shuffle);
    QString text;
    for (int i : order) {
        QString name;
        for (int n = i, k = 0; k < 4; ++k, n /= 26) {
            name += QChar(u'A' + n % 26);
        }
        const QString code =
            name + QStringLiteral("%1%2").arg(i % 16, 2, 10, QChar(u'0')).arg(i % 100, 2, 10, QChar(u'0'));
        text +=
            QStringLiteral("\"%1\",\"シトラール%2\",\"リモネン\",\"\",\"ムスク\",\"\"\r\n").arg(code).arg(i);
    }
    QStringEncoder encoder("windows-31j");
    const QByteArray bytes = encoder.encode(text);
    QFile file(programFolder + QStringLiteral("/VBdata/ベース情報.txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::abort();
    }
}

void BM_DataLoad(benchmark::State& state) {
    Module1::BaseCatalogue& catalogue = bench->objects.catalogue;
    for (auto _ : state) {
        const Module1::FileRead read = catalogue.loadForPicking();
        if (read.status != Module1::FileRead::Status::Loaded ||
            catalogue.forPicking()->listCount() != kRecords) {
            state.SkipWithError("catalogue not read");
            return;
        }
        benchmark::DoNotOptimize(catalogue.forPicking()->listCount());
    }
}
BENCHMARK(BM_DataLoad)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_StartToShown(benchmark::State& state) {
    bench->screens.start();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        bench->screens.cover()->cmdStart_Click();
        frmChoice* choice = bench->screens.choice();
        if (!choice || !choice->isVisible()) {
            state.SkipWithError("picking screen not shown");
            return;
        }
        // The first paint of the whole screen, the long list included.
        choice->repaint();
        state.PauseTiming();
        bench->screens.unload(Screen::Choice);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bench->screens.show(Screen::Cover);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    bench->screens.destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_StartToShown)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The picking screen shown with six bases of six colours in the slots, its own
// timer stopped so that only the benchmark ticks.
frmChoice* fullBlend() {
    bench->screens.start();
    bench->screens.cover()->cmdStart_Click();
    frmChoice* choice = bench->screens.choice();
    choice->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    const char* codes[] = {"ABAA0101", "BCAA0202", "CDAA0303", "DEAA0404", "EFAA0505", "FGAA0606"};
    for (int slot = 1; slot <= 6; ++slot) {
        bench->objects.blend.slot(slot).code = QLatin1String(codes[slot - 1]);
        bench->objects.blend.slot(slot).colour = slot;
    }
    for (int slot = 1; slot <= 6; ++slot) {
        frmChoice::SetSlotLabel(choice->findChild<QLabel*>(QStringLiteral("lblChoice%1").arg(slot)),
                                bench->objects.blend.ChoiceCode(slot), slot);
    }
    choice->repaint();
    QCoreApplication::processEvents();
    return choice;
}

void BM_Tick(benchmark::State& state) {
    frmChoice* choice = fullBlend();
    for (auto _ : state) {
        choice->Timer1_Timer();
        // The repaints it asked for are drawn outside the timing; see TickAndPaint.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    bench->screens.destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_TickAndPaint(benchmark::State& state) {
    frmChoice* choice = fullBlend();
    for (auto _ : state) {
        choice->Timer1_Timer();
        QCoreApplication::processEvents();
    }
    bench->screens.destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_TickAndPaint)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PaletteTiles(benchmark::State& state) {
    frmChoice* choice = fullBlend();
    auto* host = new QWidget(choice);
    host->setGeometry(168, 136, 473, 401);
    std::vector<QLabel*> tiles;
    for (int k = 0; k < 30; ++k) {
        auto* label = new QLabel(host);
        label->setGeometry(24 + 72 * (k % 6), 24 + 72 * (k / 6), 65, 65);
        tiles.push_back(label);
    }
    host->show();
    const QColor colours[] = {Qt::red, Qt::blue, Qt::yellow, Qt::green, Qt::cyan, Qt::magenta};
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        for (int k = 0; k < 30; ++k) {
            Desktop::paintLabel(tiles[static_cast<std::size_t>(k)], colours[(k + turn) % 6]);
        }
        QCoreApplication::processEvents();
    }
    bench->screens.destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_PaletteTiles)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Desktop::install(app);
    QTemporaryDir folder;
    writeCatalogue(folder.path());
    bench = std::make_unique<Bench>(folder.path());
    // Nothing may end the run, and no box is expected.
    bench->shell.setEndHandler(nullptr);
    bench->shell.setMessageBoxHandler([](const Desktop::MessageBoxRequest& request) -> Desktop::Answer {
        qFatal("unexpected message box: %s", qPrintable(request.text));
    });

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench.reset();
    return 0;
}
