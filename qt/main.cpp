// The desktop program on Qt: its arguments, its terminal and its runtime.

#include <cstdio>
#include <memory>
#include <vector>

#include <QFile>

#include "app/desktop_program.h"
#include "qt/fatal_error_box.h"
#include "qt/qt_runtime.h"
#include "qt/utf8_text.h"

int main(int argc, char** argv) {
    std::vector<morvane::Text> arguments;
    // Each argument after the program's name is decoded as a file name would be, then turned into
    // the program's text.
    for (int i = 1; i < argc; ++i) arguments.push_back(morvane::ToText(QFile::decodeName(argv[i])));
    morvane::DesktopHooks desktop;
    desktop.answer = [](const morvane::Text& answer) {
        std::fputs(answer.c_str(), stdout);
        // The answer's exit code is 0 only when stdout flushed with no error, so a closed or full
        // output ends as failure 1.
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    };
    desktop.fatalErrorBox = morvane::ShowFatalErrorBox;
    desktop.makeRuntime = [argc, argv] { return std::make_unique<morvane::QtRuntime>(argc, argv); };
    return morvane::RunDesktopProgram(arguments, desktop);
}
