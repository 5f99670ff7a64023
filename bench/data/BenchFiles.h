#pragma once

#include <QByteArray>
#include <QString>

// Realistic data files for measuring: Latin and Japanese codes and elements, about
// 80 bytes a catalogue line, written by the program's own writers so the bytes
// are exactly what the program reads back.
namespace BenchFiles {

// Fills BaseData records 1 to count with a catalogue in no particular order.
void fillBaseData(int count);

// The catalogue file's bytes for BaseData records 1 to count (after fillBaseData).
QByteArray catalogueBytes(int count);

// The sample file's bytes: rows samples, each naming up to six of the catalogue's codes.
QByteArray sampleBytes(int rows, int catalogueCount);

}  // namespace BenchFiles
