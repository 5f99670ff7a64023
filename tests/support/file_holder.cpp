// Another Windows program holding a file open, a process of its own, as a sync
// client, a virus scanner or a spreadsheet holds a data file:
//   file_holder FILE SHARE MILLISECONDS
// SHARE is what it lets others do meanwhile: none (a scanner's exclusive look),
// read (a spreadsheet showing the file), readwrite (a sync client reading it to
// upload). It opens FILE for reading with that sharing, writes "held" on its
// output, holds the file for MILLISECONDS (-1: until its input ends), closes it and
// writes "released". Exit code 0; 1, after "failed <code>", when the file cannot be
// opened; 2 for wrong arguments. Plain Win32, so that nothing but the system
// stands between its hold and the program's steps.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool shareOf(const std::wstring& name, DWORD* share) {
    if (name == L"none") {
        *share = 0;
    } else if (name == L"read") {
        *share = FILE_SHARE_READ;
    } else if (name == L"readwrite") {
        *share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    DWORD share = 0;
    if (arguments == nullptr || count != 4 || !shareOf(arguments[2], &share)) {
        std::fputs("usage: file_holder FILE none|read|readwrite MILLISECONDS\n", stderr);
        return 2;
    }
    const long milliseconds = std::wcstol(arguments[3], nullptr, 10);
    const HANDLE file = CreateFileW(arguments[1], GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("failed %lu\n", GetLastError());
        std::fflush(stdout);
        return 1;
    }
    say("held");
    if (milliseconds < 0) {
        while (std::fgetc(stdin) != EOF) {
        }
    } else {
        Sleep(static_cast<DWORD>(milliseconds));
    }
    CloseHandle(file);
    say("released");
    LocalFree(arguments);
    return 0;
}
