// The Windows desktop program: the runtime and the program's start routine.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "app/fatal_error.h"
#include "app/main_window.h"
#include "io/files.h"
#include "io/utf16_text.h"
#include "win32/fatal_error_box.h"
#include "win32/win32_job_runner.h"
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
    if (const std::optional<morvane::Text> answer = morvane::TerminalAnswer(Arguments())) {
        Answer(*answer);
        return 0;
    }
    morvane::InstallFatalErrorHandling(morvane::ShowFatalErrorBox);
    std::optional<morvane::Win32Runtime> runtime(std::in_place);
    int exitCode = 0;
    try {
        exitCode = morvane::StartProgram(*runtime);
    } catch (...) {
        morvane::EndWithFatalError(std::current_exception());
    }
    if (morvane::Win32JobRunner::Running() == 0) return exitCode;
    // A job given up while its read blocks (a pipe nobody writes to, a hung network
    // share) still holds its thread, which the ordinary exit would tear the program
    // down under. Once the windows and OLE are gone nothing else needs tidying; the
    // system reclaims the rest, the job's unfinished output included.
    runtime.reset();
    morvane::RemoveUnfinishedFiles();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
