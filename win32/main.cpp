// The Windows desktop program: the runtime and the program's start routine.

#include <exception>

#include "app/fatal_error.h"
#include "app/main_window.h"
#include "win32/fatal_error_box.h"
#include "win32/win32_runtime.h"

int main() {
    morvane::InstallFatalErrorHandling(morvane::ShowFatalErrorBox);
    try {
        morvane::Win32Runtime runtime;
        return morvane::StartProgram(runtime);
    } catch (...) {
        morvane::EndWithFatalError(std::current_exception());
    }
}
