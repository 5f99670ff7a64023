#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh, temporary program folder for one test, with helpers for the two data
// files in their real encoding.
class TestProgram {
  public:
    TestProgram();
    ~TestProgram();
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    QString folder() const { return dir_.path(); }
    QString dataFolder() const;
    QString basePath() const;
    QString samplePath() const;

    void makeDataFolder() const;
    void writeBase(const QByteArray& bytes) const;
    void writeSamples(const QByteArray& bytes) const;
    QByteArray readBase() const;
    QByteArray readSamples() const;

    // Lines encoded in code page 932, each ended with CR LF.
    static QByteArray sjisLines(const QStringList& lines);
    static QByteArray sjis(const QString& text);
    // The bytes of a fixture file in tests/data/fixtures; a missing one ends the test run.
    static QByteArray fixture(const QString& name);
    // A catalogue line as the program writes it: six quoted fields.
    static QString baseLine(const QString& code, const QStringList& elements = {});
    // A sample line as the program writes it: seven quoted fields (the name, six slot codes).
    static QString sampleLine(const QString& name, const QStringList& codes = {});
    // Writes the file dated an hour back, as a file the perfumer saved earlier:
    // nothing about the test's own moment makes the program read it twice. Use
    // through CHECKED.
    static void writeSettled(const QString& path, const QByteArray& bytes);

  private:
    QTemporaryDir dir_;
};

#include "data/WriteResult.h"

namespace Module1 {
class Blend;
struct SampleLookup;

// Puts the base into the slot as the picking screen places it from its list: the
// code, its elements and the colour its code names.
void placeBase(Blend& blend, int slot, const QString& code, const QStringList& elements = {});

// Whether the write is on the disk; its message (if any) in *message.
bool written(const WriteResult& result, QString* message);
// How QCOMPARE shows what LoadSampleData found.
char* toString(const SampleLookup& lookup);
}  // namespace Module1
