// The data files' operations side by side with their floors: reading the file's
// bytes and decoding them, or encoding the same text and writing it; and, for the
// writes, the same durable work done with plain system calls (write, fdatasync,
// rename, folder fsync), timed by the wall clock since syncing is waiting for the
// disk. run.sh turns the figures into ratios.
#include "BaseCatalogue.h"
#include "BenchFiles.h"
#include "Blend.h"
#include "Cp932.h"
#include "DataPath.h"
#include "Host.h"
#include "SafeFile.h"
#include "SampleStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using namespace Module1;

namespace {

// One program folder for the whole run; each benchmark writes the files it needs.
const QTemporaryDir& programFolder() {
    static const QTemporaryDir dir = [] {
        QTemporaryDir d;
        QDir(d.path()).mkpath(QStringLiteral("VBdata"));
        Host::setProgramFolder(d.path());
        return d;
    }();
    return dir;
}

QString pathOf(const QString& relativeName) {
    (void)programFolder();
    return DataPath(relativeName, kFolderMode);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::abort();
    }
}

// The catalogue file of n records, and BaseData filled with the same records.
QByteArray prepareCatalogue(int n) {
    BenchFiles::fillBaseData(n);
    QByteArray bytes = BenchFiles::catalogueBytes(n);
    writeFile(pathOf(kBaseFile), bytes);
    return bytes;
}

QByteArray prepareSamples(int n) {
    QByteArray bytes = BenchFiles::sampleBytes(n, n);
    writeFile(pathOf(kSampleFile), bytes);
    return bytes;
}

void readFloor(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        QByteArray bytes;
        QString text;
        QString error;
        FileSystem::Failure failure;
        if (!SafeFile::readAll(path, &bytes, &failure) || !Cp932::decode(bytes, &text, &error)) {
            std::abort();
        }
        benchmark::DoNotOptimize(text.data());
    }
}

void writeFloor(benchmark::State& state, const QString& path, const QByteArray& fileBytes) {
    QString text;
    QString error;
    Cp932::decode(fileBytes, &text, &error);
    for (auto _ : state) {
        QByteArray bytes;
        if (!Cp932::encode(text, &bytes, &error)) {
            std::abort();
        }
        writeFile(path, bytes);
    }
}

// The durable floor: the bytes encoded, written to a new file beside the target,
// synced, renamed over it, and the folder synced, with nothing checked but the
// results a durable write cannot do without.
void durableFloor(benchmark::State& state, const QString& path, const QByteArray& fileBytes) {
    QString text;
    QString error;
    Cp932::decode(fileBytes, &text, &error);
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".floor";
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    for (auto _ : state) {
        QByteArray bytes;
        if (!Cp932::encode(text, &bytes, &error)) {
            std::abort();
        }
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
            ::fdatasync(fd) != 0 || ::close(fd) != 0 ||
            std::rename(temp.constData(), target.constData()) != 0) {
            std::abort();
        }
        const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) {
            std::abort();
        }
    }
}

void setItems(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// --- base catalogue ---

void BM_CatalogueReadFloor(benchmark::State& state) {
    prepareCatalogue(static_cast<int>(state.range(0)));
    readFloor(state, pathOf(kBaseFile));
    setItems(state);
}

void BM_PickingLoad(benchmark::State& state) {
    prepareCatalogue(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QStringList codes;
        if (LoadBaseCatalogueForPicking(&codes).status != FileRead::Loaded) {
            std::abort();
        }
        benchmark::DoNotOptimize(codes.data());
    }
    setItems(state);
}

void BM_RegisterLoad(benchmark::State& state) {
    prepareCatalogue(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int n = 0;
        if (LoadBaseCatalogueForRegister(&n).status != FileRead::Loaded) {
            std::abort();
        }
        benchmark::DoNotOptimize(n);
    }
    setItems(state);
}

void BM_CatalogueWriteFloor(benchmark::State& state) {
    const QByteArray bytes = prepareCatalogue(static_cast<int>(state.range(0)));
    writeFloor(state, pathOf(kBaseFile), bytes);
    setItems(state);
}

void BM_CatalogueDurableFloor(benchmark::State& state) {
    const QByteArray bytes = prepareCatalogue(static_cast<int>(state.range(0)));
    durableFloor(state, pathOf(kBaseFile), bytes);
    setItems(state);
}

// As on the register screen: the catalogue loaded, one record changed, then saved.
// Includes the backup of the previous file and the rotation of old copies.
void BM_CatalogueSave(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    prepareCatalogue(n);
    int loaded = 0;
    if (LoadBaseCatalogueForRegister(&loaded).status != FileRead::Loaded || loaded != n) {
        std::abort();
    }
    BaseData.set(3, n / 2, QStringLiteral("Bergamot FCF"));
    for (auto _ : state) {
        QString message;
        if (!SaveBaseCatalogue(n, &message)) {
            std::abort();
        }
    }
    setItems(state);
}

// --- sample file ---

void BM_SampleReadFloor(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    readFloor(state, pathOf(kSampleFile));
    setItems(state);
}

void BM_SampleLoadMissingName(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SampleData.makeAbsent();  // so each call reads the file, as the first one of a run does
        if (LoadSampleData(QStringLiteral("no such sample")) != 0) {
            std::abort();
        }
    }
    setItems(state);
}

void BM_SampleWriteFloor(benchmark::State& state) {
    const QByteArray bytes = prepareSamples(static_cast<int>(state.range(0)));
    writeFloor(state, pathOf(kSampleFile), bytes);
    setItems(state);
}

void BM_SampleDurableFloor(benchmark::State& state) {
    const QByteArray bytes = prepareSamples(static_cast<int>(state.range(0)));
    durableFloor(state, pathOf(kSampleFile), bytes);
    setItems(state);
}

// Includes the backup of the previous file and the rotation of old copies.
void BM_SampleRewrite(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    SampleData.makeAbsent();
    LoadSampleData(QString());
    for (auto _ : state) {
        QString message;
        if (!RewriteSampleFile(QStringLiteral("no such sample"), &message)) {
            std::abort();
        }
    }
    setItems(state);
}

void BM_AppendFloor(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    const QByteArray line("\"Rose\",\"\",\"Cite0903\",\"\",\"\",\"\",\"\"\r\n");
    for (auto _ : state) {
        QFile file(pathOf(kSampleFile));
        if (!file.open(QIODevice::Append) || file.write(line) != line.size()) {
            std::abort();
        }
    }
}

// The line appended and synced with plain system calls.
void BM_SyncedAppendFloor(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    const QByteArray line("\"Rose\",\"\",\"Cite0903\",\"\",\"\",\"\",\"\"\r\n");
    const QByteArray path = QFile::encodeName(pathOf(kSampleFile));
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0 || ::write(fd, line.constData(), size_t(line.size())) != line.size() ||
            ::fdatasync(fd) != 0 || ::close(fd) != 0) {
            std::abort();
        }
    }
}

// Synced, so it is compared with the synced floor by the wall clock.
void BM_SampleAppend(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    ChoiceCode[2] = QStringLiteral("Cite0903");
    for (auto _ : state) {
        QString message;
        if (!AppendSampleFile(QStringLiteral("Rose"), &message)) {
            std::abort();
        }
    }
}

}  // namespace

#define BLEND_SIZES Arg(4096)->Arg(32767)->Arg(131072)->Unit(benchmark::kMillisecond)
#define BLEND_DURABLE BLEND_SIZES->UseRealTime()
BENCHMARK(BM_CatalogueReadFloor)->BLEND_SIZES;
BENCHMARK(BM_PickingLoad)->BLEND_SIZES;
BENCHMARK(BM_RegisterLoad)->BLEND_SIZES;
BENCHMARK(BM_CatalogueWriteFloor)->BLEND_SIZES;
BENCHMARK(BM_CatalogueDurableFloor)->BLEND_DURABLE;
BENCHMARK(BM_CatalogueSave)->BLEND_DURABLE;
BENCHMARK(BM_SampleReadFloor)->BLEND_SIZES;
BENCHMARK(BM_SampleLoadMissingName)->BLEND_SIZES;
BENCHMARK(BM_SampleWriteFloor)->BLEND_SIZES;
BENCHMARK(BM_SampleDurableFloor)->BLEND_DURABLE;
BENCHMARK(BM_SampleRewrite)->BLEND_DURABLE;
BENCHMARK(BM_AppendFloor)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncedAppendFloor)->Arg(32767)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SampleAppend)->Arg(32767)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
