#pragma once

#include <QString>

// Which file a name stands for, and how many names it has: a hard link shows as
// the same identity under two names.
struct FileIdentity {
    quint64 id = 0;
    quint64 links = 0;
};

// False when the file cannot be looked at.
bool identityOf(const QString& path, FileIdentity* identity);
