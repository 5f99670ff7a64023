/*
 * Gives a test its own program folder on disk and fills, reads and formats the two data files in
 * it. Paths are worked out from the temporary folder on each call, and both write helpers make the
 * data folder first, so a test can write in any order or leave the folder absent. Text goes
 * through the line builders and then the code page 932 encoder to become file bytes. The checks
 * inside the void helpers return from that helper alone, so a caller has to look for the failure
 * itself.
 */
#include "tests/support/TestProgram.h"

#include "data/SampleStore.h"
#include "data/WriteResult.h"
#include "data/blend/BaseTable.h"
#include "data/blend/Blend.h"
#include "data/storage/Cp932.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that is missing or cannot be opened reads as empty, the same as a file of no bytes.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return file.readAll();
}

// Where the program folders go. On Windows not under the temporary folder: the
// program asks before it makes its data folder there (a program run from inside a
// zip), and a test's program stands for one the user unpacked into a folder of
// their own.
QString folderTemplate() {
#if defined(Q_OS_WIN)
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/blend-composer-tests");
    // QTemporaryDir makes just the last folder of its template, so the parent has to exist first.
    QDir().mkpath(base);
    return base + QStringLiteral("/program-XXXXXX");
#else
    return QDir::tempPath() + QStringLiteral("/program-XXXXXX");
#endif
}

}  // namespace

TestProgram::TestProgram() : dir_(folderTemplate()) {}

TestProgram::~TestProgram() = default;

QString TestProgram::dataFolder() const {
    return dir_.filePath(QStringLiteral("VBdata"));
}
QString TestProgram::basePath() const {
    return dataFolder() + QStringLiteral("/ベース情報.txt");
}
QString TestProgram::samplePath() const {
    return dataFolder() + QStringLiteral("/試作処方.txt");
}

void TestProgram::makeDataFolder() const {
    QDir().mkpath(dataFolder());
}

void TestProgram::writeBase(const QByteArray& bytes) const {
    makeDataFolder();
    writeFile(basePath(), bytes);
}

void TestProgram::writeSamples(const QByteArray& bytes) const {
    makeDataFolder();
    writeFile(samplePath(), bytes);
}

QByteArray TestProgram::readBase() const {
    return readFile(basePath());
}
QByteArray TestProgram::readSamples() const {
    return readFile(samplePath());
}

QByteArray TestProgram::sjis(const QString& text) {
    QByteArray bytes;
    if (!Storage::Cp932::encode(text, &bytes, nullptr)) {
        // Marks the test as failed but does not leave the function: the caller still gets whatever
        // bytes there are.
        QTest::qFail("test text not encodable in code page 932", __FILE__, __LINE__);
    }
    return bytes;
}

QByteArray TestProgram::sjisLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += sjis(line) + "\r\n";
    }
    return bytes;
}

// Elements past the fifth are dropped and absent ones become empty quoted fields: code A1 with the
// one element x gives "A1","x","","","","".
QString TestProgram::baseLine(const QString& code, const QStringList& elements) {
    QString line = u'"' + code + u'"';
    for (int i = 0; i < 5; ++i) {
        line += QStringLiteral(",\"%1\"").arg(i < elements.size() ? elements[i] : QString());
    }
    return line;
}

QString TestProgram::sampleLine(const QString& name, const QStringList& codes) {
    QString line = u'"' + name + u'"';
    for (int slot = 0; slot < 6; ++slot) {
        line += QStringLiteral(",\"%1\"").arg(slot < codes.size() ? codes[slot] : QString());
    }
    return line;
}

void TestProgram::writeSettled(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.flush());  // written before the time is set, or the write would set it again
    // Set through the still open file; with the buffer already flushed, closing it writes nothing
    // more that would renew the time.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

// Builds a table whose row 1 is the base. Fields count from 1 and the code takes the first, so
// field 2 gets element 0; value() yields an empty string where the list is too short.
void Module1::placeBase(Blend& blend, int slot, const QString& code, const QStringList& elements) {
    BaseTable table;
    table.reset(1);
    table.set(1, 1, code);
    for (int field = 2; field <= kFieldCount; ++field) {
        table.set(field, 1, elements.value(field - 2));
    }
    blend.place(slot, code, table, 1);
}

// Has to stay in the namespace of SampleLookup, where QCOMPARE finds it by argument-dependent
// lookup. The string is allocated and the receiver frees it.
char* Module1::toString(const SampleLookup& lookup) {
    switch (lookup.status) {
        case SampleLookup::Status::Found:
            return QTest::toString(QStringLiteral("row %1").arg(lookup.row));
        case SampleLookup::Status::NotFound:
            return QTest::toString(QStringLiteral("not found"));
        case SampleLookup::Status::NoFile:
            return QTest::toString(QStringLiteral("no sample file"));
        case SampleLookup::Status::Unreadable:
            return QTest::toString(QStringLiteral("sample file unreadable"));
        case SampleLookup::Status::NeedsAnswer:
            return QTest::toString(QStringLiteral("a question to ask"));
    }
    return nullptr;
}

QByteArray TestProgram::fixture(const QString& name) {
    QFile file(QStringLiteral(BLEND_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("missing fixture %s", qPrintable(name));
    }
    return file.readAll();
}

// The message is overwritten on success too, and the pointer must not be null.
bool Module1::written(const WriteResult& result, QString* message) {
    *message = result.message;
    return result.written();
}
