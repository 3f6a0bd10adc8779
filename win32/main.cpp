// The desktop program on Windows: its arguments, its terminal and its runtime.

#include <memory>
#include <string>
#include <vector>

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "app/desktop_program.h"
#include "io/utf16_text.h"
#include "win32/fatal_error_box.h"
#include "win32/win32_runtime.h"

namespace {

std::vector<morvane::Text> Arguments() {
    std::vector<morvane::Text> arguments;
    int count = 0;
    if (LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) arguments.push_back(morvane::Utf8FromUtf16(list[i]));
        LocalFree(list);
    }
    return arguments;
}

// A window program has no console of its own: the answer goes where its output was
// sent (a pipe, a file), else to the console it was started from, else into a box
// (started from Explorer).
void Answer(const morvane::Text& text) {
    DWORD written = 0;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_CHAR &&
        WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        return;
    const std::wstring wide = morvane::Utf16FromUtf8(text);
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        const bool done = console != INVALID_HANDLE_VALUE &&
                          WriteConsoleW(console, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
        if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
        if (done) return;
    }
    MessageBoxW(nullptr, wide.c_str(), L"Morvane", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

int main() {
    morvane::DesktopHooks desktop;
    desktop.answer = [](const morvane::Text& answer) {
        Answer(answer);
        return 0;
    };
    desktop.fatalErrorBox = morvane::ShowFatalErrorBox;
    desktop.makeRuntime = [] { return std::make_unique<morvane::Win32Runtime>(); };
    return morvane::RunDesktopProgram(Arguments(), desktop);
}
