#include "io/terminal.h"

#include <windows.h>

#include <atomic>
#include <cwctype>
#include <mutex>
#include <string>

#include "io/utf16_text.h"

namespace morvane {

namespace {

// Only a console has a console mode; _isatty would also say yes for the NUL device.
bool IsConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

std::atomic<std::size_t> lineToErase{0};

// Runs on a thread of its own when Ctrl-C or Ctrl-Break comes or the console
// closes; returning FALSE lets the system end the process as it would have.
BOOL WINAPI OnConsoleControl(DWORD) {
    const std::size_t width = lineToErase.exchange(0);
    if (width == 0) return FALSE;
    const std::wstring blank = L"\r" + std::wstring(width, L' ') + L"\r";
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (!WriteConsoleW(error, blank.data(), static_cast<DWORD>(blank.size()), &written, nullptr)) {
        const std::string bytes(blank.begin(), blank.end());
        WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    return FALSE;
}

}  // namespace

void EraseLineOnInterrupt(std::size_t width) noexcept {
    static std::once_flag handlerSet;
    std::call_once(handlerSet, [] { SetConsoleCtrlHandler(OnConsoleControl, TRUE); });
    lineToErase.store(width);
}

bool StandardErrorIsTerminal() { return IsConsole(STD_ERROR_HANDLE); }
bool StandardOutputIsTerminal() { return IsConsole(STD_OUTPUT_HANDLE); }

// A process has one console, and its names are fixed; asking the system for the
// full path turns "con", "C:\x\CON" and "\\.\CONOUT$" alike into a device path
// without opening anything.
bool PathIsTerminal(const std::string& path) {
    const std::wstring wide = Utf16FromUtf8(path);
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) return false;
    const std::wstring device = Upper(std::wstring(full, length));
    return device == L"\\\\.\\CON" || device == L"\\\\.\\CONOUT$";
}

}  // namespace morvane
