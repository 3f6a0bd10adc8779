// file_holder PATH: keeps PATH open with no sharing at all, as a chat program keeps
// the log it is writing, so that every other attempt to open it fails with a
// sharing violation until the holder is ended. An input nobody can read, even as
// an administrator, on Windows and under Wine alike.

#include <windows.h>

#include <cstdio>
#include <string>

#include "io/utf16_text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: file_holder PATH\n", stderr);
        return 2;
    }
    const std::wstring path = morvane::Utf16FromUtf8(argv[1]);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    // For the test, which must not go on before the file is held.
    std::puts("ready");
    std::fflush(stdout);
    Sleep(INFINITE);
}
