// The desktop program: the runtime and the program's start routine.

#include <exception>

#include "app/fatal_error.h"
#include "app/main_window.h"
#include "qt/fatal_error_box.h"
#include "qt/qt_runtime.h"

int main(int argc, char** argv) {
    morvane::InstallFatalErrorHandling(morvane::ShowFatalErrorBox);
    morvane::QtRuntime runtime(argc, argv);
    try {
        return morvane::StartProgram(runtime);
    } catch (...) {
        morvane::EndWithFatalError(std::current_exception());
    }
}
