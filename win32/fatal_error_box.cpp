#include "win32/fatal_error_box.h"

#include <windows.h>

#include "io/utf16_text.h"

namespace morvane {

void ShowFatalErrorBox(const std::string& message) {
    // No owner: the window may be what failed. MB_TASKMODAL still keeps the
    // program's windows from taking input while the box is up.
    MessageBoxW(nullptr, Utf16FromUtf8(message).c_str(), L"Morvane",
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

}  // namespace morvane
