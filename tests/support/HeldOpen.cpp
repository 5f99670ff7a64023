#include "tests/support/HeldOpen.h"

#if defined(Q_OS_WIN)
#include <QDir>

#include <windows.h>

HeldOpen::HeldOpen(const QString& path) {
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ,
                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    handle_ = handle == INVALID_HANDLE_VALUE ? 0 : reinterpret_cast<qintptr>(handle);
}

void HeldOpen::release() {
    if (handle_ != 0) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
        handle_ = 0;
    }
}

#else

HeldOpen::HeldOpen(const QString&) {}
void HeldOpen::release() {}

#endif

HeldOpen::~HeldOpen() {
    release();
}
