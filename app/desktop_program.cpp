#include "app/desktop_program.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "app/command_line.h"
#include "app/job_runner.h"
#include "app/main_window.h"
#include "io/files.h"

namespace morvane {

int RunDesktopProgram(const std::vector<Text>& arguments, const DesktopHooks& desktop) {
    // Answered before the desktop starts: at a terminal without a display too.
    if (const std::optional<Text> answer = TerminalAnswer(arguments)) return desktop.answer(*answer);
    InstallFatalErrorHandling(desktop.fatalErrorBox);
    std::unique_ptr<Runtime> runtime = desktop.makeRuntime();
    int exitCode = 0;
    try {
        exitCode = StartProgram(*runtime);
    } catch (...) {
        EndWithFatalError(std::current_exception());
    }
    if (ThreadJobRunner::Running() == 0) return exitCode;
    // A job given up while its read blocks (a FIFO or pipe nobody writes to, a hung
    // network share) still holds its thread, which the ordinary exit would tear the
    // program down under. Once the windows and the desktop's runtime are gone only
    // its uncommitted output needs tidying, where the file system gave it a name;
    // the system reclaims the rest.
    runtime.reset();
    RemoveUnfinishedFiles();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

}  // namespace morvane
