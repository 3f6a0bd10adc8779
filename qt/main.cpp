// The desktop program: the runtime and the program's start routine.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <vector>

#include <QFile>

#include "app/fatal_error.h"
#include "app/main_window.h"
#include "io/files.h"
#include "qt/fatal_error_box.h"
#include "qt/qt_job_runner.h"
#include "qt/qt_runtime.h"
#include "qt/utf8_text.h"

int main(int argc, char** argv) {
    // Answered before Qt starts: at a terminal without a display too.
    std::vector<morvane::Text> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(morvane::ToText(QFile::decodeName(argv[i])));
    if (const std::optional<morvane::Text> answer = morvane::TerminalAnswer(arguments)) {
        std::fputs(answer->c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    morvane::InstallFatalErrorHandling(morvane::ShowFatalErrorBox);
    std::optional<morvane::QtRuntime> runtime(std::in_place, argc, argv);
    int exitCode = 0;
    try {
        exitCode = morvane::StartProgram(*runtime);
    } catch (...) {
        morvane::EndWithFatalError(std::current_exception());
    }
    if (morvane::QtJobRunner::Running() == 0) return exitCode;
    // A job given up while its read blocks (a FIFO nobody writes to) still holds its
    // thread, which the ordinary exit would tear the program down under. Once the
    // windows and Qt are gone only its uncommitted output needs tidying, where the
    // file system gave it a name; the system reclaims the rest.
    runtime.reset();
    morvane::RemoveUnfinishedFiles();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
