#include "io/terminal.h"

#include <windows.h>

namespace morvane {

// Only a console has a console mode; _isatty would also say yes for the NUL device.
bool StandardErrorIsTerminal() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace morvane
