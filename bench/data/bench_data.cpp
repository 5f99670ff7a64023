// The data files' operations side by side with their floors: reading the file's
// bytes and decoding them with the platform's converter, or encoding the same text
// and writing it; and, for the writes, the same durable work done with plain
// system calls (write, fdatasync, rename, folder fsync), timed by the wall clock
// since syncing is waiting for the disk. run.sh turns the figures into ratios.
#include "bench/data/BenchFiles.h"
#include "data/BaseCatalogue.h"
#include "data/DataPath.h"
#include "data/Module1.h"
#include "data/SampleStore.h"
#include "data/blend/Blend.h"
#include "data/catalogue/CaseBlindSort.h"
#include "data/format/QuotedLines.h"
#include "data/storage/Cp932.h"
#include "data/storage/Cp932Converter.h"
#include "data/storage/Disk.h"
#include "data/storage/SafeFile.h"
#include "data/storage/Utf8.h"
#include "program/ReusedMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

using namespace Module1;

namespace {

// The disk every file of the run goes through, as the program's objects have one.
Storage::Disk& disk() {
    static Storage::Disk calls;
    return calls;
}

// One program folder for the whole run; each benchmark writes the files it needs.
const DataFolder& folder() {
    static const QTemporaryDir dir = [] {
        QTemporaryDir d;
        QDir(d.path()).mkpath(QStringLiteral("VBdata"));
        return d;
    }();
    static const DataFolder data(dir.path(), disk());
    return data;
}

// The catalogue and the samples as the program holds them; the samples made anew
// where a benchmark starts from a table not read yet, as at a program's start.
BaseCatalogue& catalogue() {
    static BaseCatalogue catalogue(folder());
    return catalogue;
}

// The reading the last load made, as the screen that made it works on it.
RegisterReading& registered() {
    return *catalogue().forRegister();
}
PickingReading& picking() {
    return *catalogue().forPicking();
}
std::optional<SampleStore>& sampleStore() {
    static std::optional<SampleStore> store;
    return store;
}
SampleStore& samples() {
    if (!sampleStore()) {
        sampleStore().emplace(folder());
    }
    return *sampleStore();
}
void freshSamples() {
    sampleStore().reset();
}
// The blend a sample is saved from: a base in slot 2.
const Blend& blend() {
    static const Blend blend = [] {
        Blend b;
        b.slot(2).code = QStringLiteral("Cite0903");
        return b;
    }();
    return blend;
}
// A name no sample has yet: a save of a name already saved is the screen's to refuse.
QString newName() {
    static int count = 0;
    return QStringLiteral("Rose %1").arg(++count);
}

QString pathOf(const QString& relativeName) {
    return folder().fullPath(relativeName);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::abort();
    }
}

// A prepared file on the disk before anything is timed: otherwise the first sync
// timed would write it out too.
void syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0) {
        std::abort();
    }
}

// The catalogue file of n records.
QByteArray prepareCatalogue(int n) {
    QByteArray bytes = BenchFiles::catalogueBytes(BenchFiles::catalogueTable(n));
    writeFile(pathOf(kBaseFile), bytes);
    syncFile(pathOf(kBaseFile));
    return bytes;
}

// The sample file of n samples, the table not read yet (as at a program's start:
// a table another benchmark read is of another file).
QByteArray prepareSamples(int n) {
    freshSamples();
    QByteArray bytes = BenchFiles::sampleBytes(n, n);
    writeFile(pathOf(kSampleFile), bytes);
    syncFile(pathOf(kSampleFile));
    return bytes;
}

// Minor page faults per iteration, reported beside the time: a load that gets its
// large buffers as fresh memory each time pays for faulting them in, as every
// first Start in a fresh process does.
class PageFaults {
  public:
    PageFaults() : start_(count()) {}
    void report(benchmark::State& state) const {
        state.counters["faults"] =
            benchmark::Counter(static_cast<double>(count() - start_), benchmark::Counter::kAvgIterations);
    }

  private:
    static long count() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }
    long start_;
};

// Reads the file and decodes it, each iteration, with the page faults of all.
// The floor of a load decodes with the platform's converter (ICU on Linux), as
// any program reading the file must (Decoding::Converter). The program reads
// through its table of the converter's readings instead, which is faster; timed
// alone (Decoding::Program), it shows how much of a load's gain is the decoding's.
enum class Decoding { Converter, Program };
void readFile(benchmark::State& state, const QString& path, Decoding decoding) {
    const PageFaults faults;
    Storage::Cp932::Native::Decoder converter;
    for (auto _ : state) {
        QByteArray bytes;
        QString text;
        Storage::FileSystem::Failure failure;
        const bool decoded = Storage::SafeFile::readAll(disk(), path, &bytes, &failure) &&
                             (decoding == Decoding::Converter ? converter.decode(bytes, &text)
                                                              : Storage::Cp932::decode(bytes, &text));
        if (!decoded) {
            std::abort();
        }
        benchmark::DoNotOptimize(text.data());
    }
    faults.report(state);
}

void writeFloor(benchmark::State& state, const QString& path, const QByteArray& fileBytes) {
    QString text;
    Storage::Cp932::decode(fileBytes, &text);
    for (auto _ : state) {
        QByteArray bytes;
        if (!Storage::Cp932::encode(text, &bytes)) {
            std::abort();
        }
        writeFile(path, bytes);
    }
}

void setItems(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// --- base catalogue ---

void BM_CatalogueReadFloor(benchmark::State& state) {
    prepareCatalogue(static_cast<int>(state.range(0)));
    readFile(state, pathOf(kBaseFile), Decoding::Converter);
    setItems(state);
}

void BM_CatalogueRead(benchmark::State& state) {
    prepareCatalogue(static_cast<int>(state.range(0)));
    readFile(state, pathOf(kBaseFile), Decoding::Program);
    setItems(state);
}

void BM_PickingLoad(benchmark::State& state) {
    prepareCatalogue(static_cast<int>(state.range(0)));
    const PageFaults faults;
    for (auto _ : state) {
        if (catalogue().loadForPicking().status != FileRead::Status::Loaded) {
            std::abort();
        }
        benchmark::DoNotOptimize(picking().listCount());
    }
    faults.report(state);
    setItems(state);
}

// A code searched through the whole list, as a slot whose base has left the
// catalogue is at every Start: the list's rows read one after another.
void BM_FindCodeThroughList(benchmark::State& state) {
    prepareCatalogue(static_cast<int>(state.range(0)));
    if (catalogue().loadForPicking().status != FileRead::Status::Loaded) {
        std::abort();
    }
    const QString missing = QStringLiteral("zzzz9999");  // a code's length: every row's text is read
    for (auto _ : state) {
        benchmark::DoNotOptimize(picking().FindBaseRow(missing));
    }
    setItems(state);
}

void BM_RegisterLoad(benchmark::State& state) {
    prepareCatalogue(static_cast<int>(state.range(0)));
    const PageFaults faults;
    for (auto _ : state) {
        if (catalogue().loadForRegister().status != FileRead::Status::Loaded) {
            std::abort();
        }
        benchmark::DoNotOptimize(registered().recordCount());
    }
    faults.report(state);
    setItems(state);
}

void BM_CatalogueWriteFloor(benchmark::State& state) {
    const QByteArray bytes = prepareCatalogue(static_cast<int>(state.range(0)));
    writeFloor(state, pathOf(kBaseFile), bytes);
    setItems(state);
}

// As on the register screen: the catalogue loaded and one record changed.
void readForSaving(int n) {
    if (catalogue().loadForRegister().status != FileRead::Status::Loaded || registered().recordCount() != n) {
        std::abort();
    }
    BaseRecord changed = registered().table().record(n / 2);
    changed[3] = QStringLiteral("Bergamot FCF");
    registered().setRecord(n / 2, changed);
}

void loadForSaving(int n) {
    prepareCatalogue(n);
    readForSaving(n);
}

// A perfumer's next action meets a file read a while after its last change: the
// change is let age past the file system's tick, and the file read again, before
// each timed operation (untimed). A reading taken right after a change, the
// program's own included, has its bytes compared once (FileStamp).
void letTheTickPass() {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

void readSamplesAfresh() {
    letTheTickPass();
    freshSamples();
    if (samples().LoadSampleData(QString()) != kSampleNotFound || !samples().present()) {
        std::abort();
    }
}

// The catalogue read again for the register screen's save, once the tick has passed.
void readForSavingAfresh(int n) {
    letTheTickPass();
    readForSaving(n);
}

// Includes the backup of the previous file and the rotation of old copies.
void BM_CatalogueSave(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    loadForSaving(n);
    for (auto _ : state) {
        state.PauseTiming();
        readForSavingAfresh(n);
        state.ResumeTiming();
        if (!registered().save().written()) {
            std::abort();
        }
    }
    setItems(state);
}

// --- sample file ---

void BM_SampleReadFloor(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    readFile(state, pathOf(kSampleFile), Decoding::Converter);
    setItems(state);
}

void BM_SampleRead(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    readFile(state, pathOf(kSampleFile), Decoding::Program);
    setItems(state);
}

void BM_SampleLoadMissingName(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    const PageFaults faults;
    for (auto _ : state) {
        freshSamples();  // so each call reads the file, as the first one of a run does
        if (samples().LoadSampleData(QStringLiteral("no such sample")) != kSampleNotFound) {
            std::abort();
        }
    }
    faults.report(state);
    setItems(state);
}

void BM_SampleWriteFloor(benchmark::State& state) {
    const QByteArray bytes = prepareSamples(static_cast<int>(state.range(0)));
    writeFloor(state, pathOf(kSampleFile), bytes);
    setItems(state);
}

// Includes the backup of the previous file and the rotation of old copies.
void BM_SampleRewrite(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        readSamplesAfresh();
        state.ResumeTiming();
        if (!samples().remove(QStringLiteral("no such sample")).written()) {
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

// Samples saved one after another as the store saves them: each save first compares
// the file with the one the previous save wrote, within the file system's tick, so
// by its bytes (BM_CheckAppend times a save on a settled file against the same
// append without that look).
void BM_SampleAppend(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!samples().save(newName(), blend()).written()) {
            std::abort();
        }
    }
}

// --- the writes against their durable floors, timed in pairs ---
//
// A sync waits for the disk, and a flush of the disk's cache costs what every
// program on the machine has written: a floor timed seconds away from its
// operation says little on a shared machine. So each iteration times the floor
// and the operation back to back, each first in turn, by the wall clock; the
// medians of both are reported (ms, floor_ms).

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// `prepare`, when given, runs untimed before each of them, so that both meet the same state.
void timePairs(benchmark::State& state, const std::function<void()>& operation,
               const std::function<void()>& floor, const std::function<void()>& prepare = {}) {
    std::vector<double> operationTimes;
    std::vector<double> floorTimes;
    const auto timed = [&prepare](const std::function<void()>& work) {
        if (prepare) {
            prepare();
        }
        return millisecondsOf(work);
    };
    bool floorFirst = false;
    for (auto _ : state) {
        floorFirst = !floorFirst;
        if (floorFirst) {
            floorTimes.push_back(timed(floor));
        }
        operationTimes.push_back(timed(operation));
        if (!floorFirst) {
            floorTimes.push_back(timed(floor));
        }
    }
    state.counters["ms"] = median(operationTimes);
    state.counters["floor_ms"] = median(floorTimes);
}

// The floors write a file of their own beside the data file, of the same bytes in
// the same folder: writing the data file itself would be another program's write,
// which the operation then rightly refuses to write over.
QString floorFileBeside(const QString& path, const QByteArray& bytes) {
    QString beside = path + QStringLiteral(".floor");
    writeFile(beside, bytes);
    syncFile(beside);
    return beside;
}

// The durable floor of replacing a file: the same bytes encoded, written to a new
// file beside it, synced, renamed over it, and the folder synced, with plain
// system calls and nothing checked but what a durable write cannot do without.
std::function<void()> durableFloor(const QString& path, const QByteArray& fileBytes) {
    QString text;
    Storage::Cp932::decode(fileBytes, &text);
    const QByteArray target = QFile::encodeName(floorFileBeside(path, fileBytes));
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return [text, target, folder] {
        QByteArray bytes;
        if (!Storage::Cp932::encode(text, &bytes)) {
            std::abort();
        }
        const QByteArray temp = target + ".new";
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
    };
}

// "Save and End", as the register screen runs it.
std::function<void()> saveAndEnd() {
    return [] {
        if (!registered().save().written()) {
            std::abort();
        }
    };
}

// "Save and End" (with its backup) against the durable floor.
void BM_CatalogueSaveDurable(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    loadForSaving(n);
    QByteArray bytes;
    Catalogue::format(registered().table(), &bytes);  // the bytes the save writes
    timePairs(state, saveAndEnd(), durableFloor(pathOf(kBaseFile), bytes), [n] { readForSavingAfresh(n); });
}

// A sample deleted (the sample file rewritten, with its backup) against the durable floor.
void BM_SampleRewriteDurable(benchmark::State& state) {
    const QByteArray bytes = prepareSamples(static_cast<int>(state.range(0)));
    timePairs(
        state,
        [] {
            if (!samples().remove(QStringLiteral("no such sample")).written()) {
                std::abort();
            }
        },
        durableFloor(pathOf(kSampleFile), bytes), readSamplesAfresh);
}

// A sample saved against the same line appended and synced with plain system calls.
void BM_SampleAppendSynced(benchmark::State& state) {
    const QByteArray bytes = prepareSamples(static_cast<int>(state.range(0)));
    const QByteArray line("\"Rose\",\"\",\"Cite0903\",\"\",\"\",\"\",\"\"\r\n");
    const QByteArray path = QFile::encodeName(floorFileBeside(pathOf(kSampleFile), bytes));
    timePairs(
        state,
        [] {
            if (!samples().save(newName(), blend()).written()) {
                std::abort();
            }
        },
        [line, path] {
            const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
            if (fd < 0 || ::write(fd, line.constData(), size_t(line.size())) != line.size() ||
                ::fdatasync(fd) != 0 || ::close(fd) != 0) {
                std::abort();
            }
        },
        readSamplesAfresh);
}

// --- the look at the file before its table is used again, against the same operation without it ---
//
// Each operation meets a file that did not change since it was read, read a while
// after its last change (readSamplesAfresh). The operation without the look is the
// same steps as before there was one.

const QString kMissingName = QStringLiteral("no such sample");

// The recipe name check: a name in no row, so every row is compared. Its ratio is
// over the limit on kernels with page-table isolation and no PCID, where any system
// call empties the TLB and the lookup after it runs cold: a getppid() in place of
// the look costs nearly as much. The look itself is one stat and about 2,600
// instructions.
void BM_CheckNameLookup(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    readSamplesAfresh();
    timePairs(
        state,
        [] {
            if (samples().LoadSampleData(kMissingName) != kSampleNotFound) {
                std::abort();
            }
        },
        [] {
            if (samples().table().find(kMissingName) != 0) {
                std::abort();
            }
        });
}

// The saved-sample list: the table made sure of, then its names in the list's order.
void BM_CheckSampleList(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    readSamplesAfresh();
    const auto names = [] {
        QStringList list = samples().names();
        std::stable_sort(list.begin(), list.end(), Catalogue::lessIgnoringCase);
        benchmark::DoNotOptimize(list.data());
    };
    timePairs(
        state,
        [names] {
            if (samples().LoadSampleData(QString()) != kSampleNotFound) {
                std::abort();
            }
            names();
        },
        names);
}

void BM_CheckAppend(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    SampleRow row;
    row[kRecipeNameCell] = QStringLiteral("Rose");
    row[slotCodeCell(2)] = blend().ChoiceCode(2);
    timePairs(
        state,
        [] {
            if (!samples().save(newName(), blend()).written()) {
                std::abort();
            }
        },
        [row] {
            QByteArray bytes;
            Storage::SafeFile::WriteError error;
            if (!Storage::Cp932::encode(Samples::formatLine(row), &bytes, nullptr) ||
                !Storage::SafeFile::appendLine(disk(), pathOf(kSampleFile), bytes, &error,
                                               {Storage::Utf8::endsLikeUtf8, QuotedLines::endOfLastLine})) {
                std::abort();
            }
        },
        readSamplesAfresh);
}

// A sample deleted: the file rewritten without it, its backup kept.
void BM_CheckDelete(benchmark::State& state) {
    prepareSamples(static_cast<int>(state.range(0)));
    readSamplesAfresh();
    timePairs(
        state,
        [] {
            if (!samples().remove(kMissingName).written()) {
                std::abort();
            }
        },
        [] {
            const QString text = Samples::text(samples().table(), kMissingName);
            QByteArray bytes;
            Storage::SafeFile::WriteError error;
            if (!Storage::Cp932::encode(text, &bytes, nullptr) ||
                !Storage::SafeFile::replace(disk(), pathOf(kSampleFile), bytes, &error,
                                            Storage::SafeFile::Keep::Backup)) {
                std::abort();
            }
        },
        readSamplesAfresh);
}

// "Save and End", its backup kept.
void BM_CheckSave(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    loadForSaving(n);
    timePairs(
        state, saveAndEnd(),
        [] {
            QByteArray bytes;
            Storage::SafeFile::WriteError error;
            if (!Catalogue::format(registered().table(), &bytes) ||
                !Storage::SafeFile::replace(disk(), pathOf(kBaseFile), bytes, &error,
                                            Storage::SafeFile::Keep::Backup)) {
                std::abort();
            }
        },
        [n] { readForSavingAfresh(n); });
}

}  // namespace

#define BLEND_SIZES Arg(4096)->Arg(32767)->Arg(131072)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_CatalogueReadFloor)->BLEND_SIZES;
BENCHMARK(BM_CatalogueRead)->BLEND_SIZES;
BENCHMARK(BM_PickingLoad)->BLEND_SIZES;
BENCHMARK(BM_FindCodeThroughList)->BLEND_SIZES;
BENCHMARK(BM_RegisterLoad)->BLEND_SIZES;
BENCHMARK(BM_CatalogueWriteFloor)->BLEND_SIZES;
BENCHMARK(BM_CatalogueSave)->BLEND_SIZES->Iterations(12);
BENCHMARK(BM_SampleReadFloor)->BLEND_SIZES;
BENCHMARK(BM_SampleRead)->BLEND_SIZES;
BENCHMARK(BM_SampleLoadMissingName)->BLEND_SIZES;
BENCHMARK(BM_SampleWriteFloor)->BLEND_SIZES;
BENCHMARK(BM_SampleRewrite)->BLEND_SIZES->Iterations(12);
BENCHMARK(BM_AppendFloor)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleAppend)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CatalogueSaveDurable)->BLEND_SIZES->UseRealTime()->Iterations(12);
BENCHMARK(BM_SampleRewriteDurable)->BLEND_SIZES->UseRealTime()->Iterations(12);
BENCHMARK(BM_SampleAppendSynced)->Arg(32767)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(20);
// Each pair is prepared for (a reading after the tick has passed): a count of
// pairs set here, where the time per pair would otherwise leave one.
#define BLEND_CHECK_SIZES Arg(32767)->Arg(131072)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_CheckNameLookup)->BLEND_CHECK_SIZES->Iterations(400);
BENCHMARK(BM_CheckSampleList)->BLEND_CHECK_SIZES->Iterations(20);
BENCHMARK(BM_CheckAppend)->BLEND_CHECK_SIZES->Iterations(20);
BENCHMARK(BM_CheckDelete)->BLEND_CHECK_SIZES->Iterations(12);
BENCHMARK(BM_CheckSave)->BLEND_CHECK_SIZES->Iterations(12);

// The program's allocator settings, so a load finds memory the way the program's does.
int main(int argc, char** argv) {
    Program::keepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
