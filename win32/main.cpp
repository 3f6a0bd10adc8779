// The Windows desktop program: the runtime and the program's start routine.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "app/fatal_error.h"
#include "app/main_window.h"
#include "io/files.h"
#include "win32/fatal_error_box.h"
#include "win32/win32_job_runner.h"
#include "win32/win32_runtime.h"

int main() {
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
