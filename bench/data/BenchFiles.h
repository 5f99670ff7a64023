#pragma once

#include "data/blend/BaseTable.h"

#include <QByteArray>
#include <QString>

// Realistic data files for measuring: Latin and Japanese codes and elements, about
// 80 bytes a catalogue line, written by the program's own writers so the bytes
// are exactly what the program reads back.
namespace BenchFiles {

// A base table of records 1 to count: a catalogue in no particular order.
Module1::BaseTable catalogueTable(int count);

// The catalogue file's bytes for the table's records.
QByteArray catalogueBytes(const Module1::BaseTable& table);

// The sample file's bytes: rows samples, each naming up to six of the catalogue's codes.
QByteArray sampleBytes(int rows, int catalogueCount);

}  // namespace BenchFiles
