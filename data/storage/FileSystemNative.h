#pragma once

#include "data/storage/FileSystem.h"

#include <span>

// What each platform's backend provides (FileSystemPosix.cpp, FileSystemWindows.cpp;
// CMake builds the one of the platform): the system's calls behind the steps of
// FileSystem, without the tests' injected failures, which FileSystem.cpp puts in
// front of them once for both; and the system's own names and codes.
namespace Storage::FileSystem::Native {

bool openRead(const QString& path, File* file, Failure* failure);
bool openReadWrite(const QString& path, File* file, bool* created, Failure* failure);
bool createNew(const QString& path, File* file, Failure* failure);
// One read or write at the offset: *done bytes, fewer than count on a short one
// (0 for a read: the end of the file). FileSystem.cpp goes on after short ones.
bool readOnce(File& file, qint64 offset, char* data, qint64 count, qint64* done, Failure* failure);
bool writeOnce(File& file, qint64 offset, const char* data, qint64 count, qint64* done, Failure* failure);
bool sync(File& file, Failure* failure);
bool syncWithFolder(File& file, const QString& folder, Failure* failure);
bool truncate(File& file, qint64 bytes, Failure* failure);
// Closes the file; its handle is gone whatever the result.
bool close(File& file, Failure* failure);
bool link(const QString& existing, const QString& newPath, Failure* failure);
bool rename(const QString& from, const QString& to, Failure* failure);
bool syncFolder(const QString& folder, Failure* failure);
bool createFolder(const QString& folder, Failure* failure);
bool look(const QString& path, Entry* entry, Failure* failure);
bool statPath(const QString& path, FileStat* stat, Failure* failure);
bool remove(const QString& path, Failure* failure);

// The system call behind each step, for the detail line of a message.
struct StepCall {
    Step step;
    const char* call;
};
std::span<const StepCall> stepCalls();

// The codes of this system that the program tells apart, each with its cause; the
// first code of a cause is the one a test injects for it.
std::span<const Detail::CodeCause> causes();

}  // namespace Storage::FileSystem::Native
